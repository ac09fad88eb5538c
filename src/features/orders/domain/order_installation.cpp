/*
 * Turns an order's CRM task and the crew's comment into the installation shown for the order. The
 * task stage sets the status, from which the label, intent and lateness follow; crewNotesFrom
 * separately strips the server's prefix from the comment text. The caller joins both halves
 * through OrderInstallation::from.
 */
#include "features/orders/domain/order_installation.h"

#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace tavrik {

// A task that exists but is not finished counts as scheduled, even when it has no due date, since
// only the stage is looked at.
OrderInstallationStatus orderInstallationStatusOf(OrderTaskStage stage)
{
    switch (stage) {
    case OrderTaskStage::none:
        return OrderInstallationStatus::notScheduled;
    case OrderTaskStage::open:
        return OrderInstallationStatus::scheduled;
    case OrderTaskStage::done:
        return OrderInstallationStatus::completed;
    }
    return OrderInstallationStatus::notScheduled;
}

OrderInstallationStatus orderInstallationStatusFromTask(const std::optional<QString> &status)
{
    return orderInstallationStatusOf(orderTaskStageOf(status));
}

QString orderInstallationStatusLabel(OrderInstallationStatus status, const AppLocalizations &l10n)
{
    switch (status) {
    case OrderInstallationStatus::notScheduled:
        return l10n.orderInstallationNotScheduled();
    case OrderInstallationStatus::scheduled:
        return l10n.orderInstallationScheduled();
    case OrderInstallationStatus::completed:
        return l10n.orderInstallationCompleted();
    }
    return {};
}

StatusIntent intentOf(OrderInstallationStatus status)
{
    switch (status) {
    case OrderInstallationStatus::notScheduled:
        return StatusIntent::info;
    case OrderInstallationStatus::scheduled:
        return StatusIntent::warning;
    case OrderInstallationStatus::completed:
        return StatusIntent::success;
    }
    return StatusIntent::info;
}

std::optional<QString> crewNotesFrom(const QString &content)
{
    // The server writes the comment with this prefix in every language; letter case counts.
    static const QRegularExpression prefix(QStringLiteral("^TAVRIK:\\s*монтаж\\s*[—–-]\\s*"));
    // The pattern is anchored at the start and runs before any trimming, so a comment with leading
    // spaces does not match and keeps its prefix.
    QString notes = content;
    const QRegularExpressionMatch match = prefix.match(notes);
    // "TAVRIK: монтаж — дверь подогнана" becomes "дверь подогнана". Removing from position 0 is
    // right only because the match has to begin there. With no dash after the word nothing
    // matches, and the text stays whole.
    if (match.hasMatch())
        notes.remove(0, match.capturedLength());
    notes = notes.trimmed();
    // A comment made of the prefix alone, or of blanks, gives no notes rather than an empty text.
    if (notes.isEmpty())
        return std::nullopt;
    return notes;
}

OrderInstallation OrderInstallation::from(const OrderTask &task, std::optional<QString> crewNotes)
{
    OrderInstallation installation;
    installation.assignedTo = task.assignedTo;
    installation.dueDate = task.dueDate;
    installation.status = orderInstallationStatusOf(task.stage);
    installation.crewNotes = std::move(crewNotes);
    return installation;
}

// Only an unfinished installation with a due date can be late; isDuePassed decides how a date
// without a time is treated.
bool OrderInstallation::isLateAt(const QDateTime &now) const
{
    return dueDate && status != OrderInstallationStatus::completed && isDuePassed(*dueDate, now);
}

} // namespace tavrik
