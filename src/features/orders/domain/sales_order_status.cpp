/*
 * Keeps the wire text, intent and label of each order state in one table that the lookups here
 * share. Going from a state to its data is an index by the enum's value; going from a wire text to
 * a state is a search through the rows. The list of all states is copied from the table, in row
 * order. Table and list are built on first use and live until the program ends, so the returned
 * references stay valid.
 */
#include "features/orders/domain/sales_order_status.h"

#include "l10n/app_localizations.h"

#include <array>

namespace tavrik {

namespace {

struct StatusInfo
{
    SalesOrderStatus status;
    const char *wire;
    StatusIntent intent;
    // A pointer to the getter, not a text: the label is fetched from the localizations passed with
    // each call.
    QString (AppLocalizations::*label)() const;
};

const std::array<StatusInfo, 8> &statusTable()
{
    static const std::array<StatusInfo, 8> table{{
        {SalesOrderStatus::draft, "Draft", StatusIntent::neutral,
         &AppLocalizations::salesOrderStatusDraft},
        {SalesOrderStatus::toDeliverAndBill, "To Deliver and Bill", StatusIntent::info,
         &AppLocalizations::salesOrderStatusToDeliverAndBill},
        {SalesOrderStatus::toBill, "To Bill", StatusIntent::info,
         &AppLocalizations::salesOrderStatusToBill},
        {SalesOrderStatus::toDeliver, "To Deliver", StatusIntent::info,
         &AppLocalizations::salesOrderStatusToDeliver},
        {SalesOrderStatus::completed, "Completed", StatusIntent::success,
         &AppLocalizations::salesOrderStatusCompleted},
        {SalesOrderStatus::cancelled, "Cancelled", StatusIntent::neutral,
         &AppLocalizations::salesOrderStatusCancelled},
        {SalesOrderStatus::closed, "Closed", StatusIntent::neutral,
         &AppLocalizations::salesOrderStatusClosed},
        {SalesOrderStatus::onHold, "On Hold", StatusIntent::danger,
         &AppLocalizations::salesOrderStatusOnHold},
    }};
    return table;
}

// Rows must stand in the enum's order, and the status must be a declared one. toBill has the value
// 2 and picks the third row; a misplaced row would silently give another state's data.
const StatusInfo &infoOf(SalesOrderStatus status)
{
    return statusTable()[static_cast<std::size_t>(status)];
}

} // namespace

const QList<SalesOrderStatus> &allSalesOrderStatuses()
{
    static const QList<SalesOrderStatus> all = [] {
        QList<SalesOrderStatus> statuses;
        for (const StatusInfo &info : statusTable())
            statuses.append(info.status);
        return statuses;
    }();
    return all;
}

QString wireOf(SalesOrderStatus status)
{
    return QString::fromLatin1(infoOf(status).wire);
}

SalesOrderStatus salesOrderStatusFromWire(const std::optional<QString> &text)
{
    if (!text)
        return SalesOrderStatus::draft;
    for (const StatusInfo &info : statusTable()) {
        if (*text == QLatin1String(info.wire))
            return info.status;
    }
    return SalesOrderStatus::draft;
}

StatusIntent intentOf(SalesOrderStatus status)
{
    return infoOf(status).intent;
}

QString salesOrderStatusLabel(SalesOrderStatus status, const AppLocalizations &l10n)
{
    return (l10n.*infoOf(status).label)();
}

} // namespace tavrik
