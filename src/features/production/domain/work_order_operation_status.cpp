/*
 * Maps the free text of an operation's status to a state, and a state to its colour intent and
 * label. Reading is forgiving and ends in pending, while the two switches name each state.
 */
#include "features/production/domain/work_order_operation_status.h"

#include "l10n/app_localizations.h"

namespace tavrik {

WorkOrderOperationStatus workOrderOperationStatusFromWire(const std::optional<QString> &text)
{
    if (!text)
        return WorkOrderOperationStatus::pending;
    // Trimming and lower-casing come first because the comparisons below are exact and in lower
    // case: " In Process " becomes "in process" and reads as in progress.
    const QString status = text->trimmed().toLower();
    if (status == QLatin1String("work in progress") || status == QLatin1String("in progress") ||
        status == QLatin1String("in process"))
        return WorkOrderOperationStatus::inProgress;
    if (status == QLatin1String("completed"))
        return WorkOrderOperationStatus::completed;
    if (status == QLatin1String("closed"))
        return WorkOrderOperationStatus::closed;
    if (status == QLatin1String("cancelled") || status == QLatin1String("canceled"))
        return WorkOrderOperationStatus::cancelled;
    return WorkOrderOperationStatus::pending;
}

StatusIntent intentOf(WorkOrderOperationStatus status)
{
    switch (status) {
    case WorkOrderOperationStatus::inProgress:
        return StatusIntent::info;
    case WorkOrderOperationStatus::completed:
        return StatusIntent::success;
    // Pending, closed and cancelled share the neutral intent after the switch. Without a default
    // label, a compiler that checks switches can point out a state added later.
    case WorkOrderOperationStatus::pending:
    case WorkOrderOperationStatus::closed:
    case WorkOrderOperationStatus::cancelled:
        break;
    }
    return StatusIntent::neutral;
}

QString workOrderOperationStatusLabel(WorkOrderOperationStatus status, const AppLocalizations &l10n)
{
    switch (status) {
    case WorkOrderOperationStatus::pending:
        return l10n.productionOperationPending();
    case WorkOrderOperationStatus::inProgress:
        return l10n.productionOperationInProgress();
    case WorkOrderOperationStatus::completed:
        return l10n.productionOperationCompleted();
    case WorkOrderOperationStatus::closed:
        return l10n.productionOperationClosed();
    case WorkOrderOperationStatus::cancelled:
        // Cancelled leaves the switch for the return below it, which also gives the function a
        // result on every path. A new state left out of the switch would be labelled as cancelled.
        break;
    }
    return l10n.productionOperationCancelled();
}

} // namespace tavrik
