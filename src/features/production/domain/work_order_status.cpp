/*
 * Keeps one table row per work order state, with its wire text, intent and label, and answers each
 * question from it. Lookups by state index the table directly, while reading a wire text searches
 * it. A change to the states therefore has to be made in the enum and the table together.
 */
#include "features/production/domain/work_order_status.h"

#include "l10n/app_localizations.h"

#include <array>

namespace tavrik {

namespace {

struct StatusInfo
{
    WorkOrderStatus status;
    const char *wire;
    StatusIntent intent;
    // A pointer to the label getter rather than a text, so the label comes from the localizations
    // passed at the time of the call.
    QString (AppLocalizations::*label)() const;
};

// Rows must stand in the order of the enum, since infoOf uses the state's value as the index. The
// table is built on the first call and then shared, so references into it stay valid.
const std::array<StatusInfo, 10> &statusTable()
{
    static const std::array<StatusInfo, 10> table{{
        {WorkOrderStatus::draft, "Draft", StatusIntent::neutral,
         &AppLocalizations::productionStatusDraft},
        {WorkOrderStatus::submitted, "Submitted", StatusIntent::info,
         &AppLocalizations::productionStatusSubmitted},
        {WorkOrderStatus::notStarted, "Not Started", StatusIntent::neutral,
         &AppLocalizations::productionStatusNotStarted},
        {WorkOrderStatus::inProcess, "In Process", StatusIntent::info,
         &AppLocalizations::productionStatusInProcess},
        {WorkOrderStatus::stockReserved, "Stock Reserved", StatusIntent::info,
         &AppLocalizations::productionStatusStockReserved},
        {WorkOrderStatus::stockPartiallyReserved, "Stock Partially Reserved", StatusIntent::warning,
         &AppLocalizations::productionStatusStockPartiallyReserved},
        {WorkOrderStatus::completed, "Completed", StatusIntent::success,
         &AppLocalizations::productionStatusCompleted},
        {WorkOrderStatus::stopped, "Stopped", StatusIntent::danger,
         &AppLocalizations::productionStatusStopped},
        {WorkOrderStatus::closed, "Closed", StatusIntent::neutral,
         &AppLocalizations::productionStatusClosed},
        {WorkOrderStatus::cancelled, "Cancelled", StatusIntent::neutral,
         &AppLocalizations::productionStatusCancelled},
    }};
    return table;
}

const StatusInfo &infoOf(WorkOrderStatus status)
{
    // The index is not checked: inProcess has the value 3 and takes the fourth row, "In Process".
    return statusTable()[static_cast<std::size_t>(status)];
}

} // namespace

const QList<WorkOrderStatus> &allWorkOrderStatuses()
{
    // Filled once from the table, so the list follows the row order and needs no upkeep of its
    // own.
    static const QList<WorkOrderStatus> all = [] {
        QList<WorkOrderStatus> statuses;
        for (const StatusInfo &info : statusTable())
            statuses.append(info.status);
        return statuses;
    }();
    return all;
}

QString wireOf(WorkOrderStatus status)
{
    return QString::fromLatin1(infoOf(status).wire);
}

WorkOrderStatus workOrderStatusFromWire(const std::optional<QString> &text)
{
    if (!text)
        return WorkOrderStatus::draft;
    for (const StatusInfo &info : statusTable()) {
        // Unlike the reading of operation states, nothing is trimmed or lower-cased: "completed"
        // matches no row and ends as draft.
        if (*text == QLatin1String(info.wire))
            return info.status;
    }
    return WorkOrderStatus::draft;
}

StatusIntent intentOf(WorkOrderStatus status)
{
    return infoOf(status).intent;
}

QString workOrderStatusLabel(WorkOrderStatus status, const AppLocalizations &l10n)
{
    return (l10n.*infoOf(status).label)();
}

} // namespace tavrik
