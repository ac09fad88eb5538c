#pragma once

#include "core/status/status_intent.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// The states of a sales order, in the server's order.
enum class SalesOrderStatus {
    draft,
    toDeliverAndBill,
    toBill,
    toDeliver,
    completed,
    cancelled,
    closed,
    onHold,
};

const QList<SalesOrderStatus> &allSalesOrderStatuses();

// The server's text, e.g. "To Deliver and Bill".
QString wireOf(SalesOrderStatus status);

// The state whose wire text equals the text exactly (case and blanks count); draft otherwise.
SalesOrderStatus salesOrderStatusFromWire(const std::optional<QString> &text);

StatusIntent intentOf(SalesOrderStatus status);

// The label in the interface language ("To Deliver & Bill" for "To Deliver and Bill").
QString salesOrderStatusLabel(SalesOrderStatus status, const AppLocalizations &l10n);

} // namespace tavrik
