#pragma once

#include "core/status/status_intent.h"

#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// The states of a work order, in the server's order.
enum class WorkOrderStatus {
    draft,
    submitted,
    notStarted,
    inProcess,
    stockReserved,
    stockPartiallyReserved,
    completed,
    stopped,
    closed,
    cancelled,
};

// Every state, in order (the list filter offers them so).
const QList<WorkOrderStatus> &allWorkOrderStatuses();

// What the server sends and what the list filter sends back, e.g. "Stock Partially Reserved".
QString wireOf(WorkOrderStatus status);

// The state whose wire text equals the text exactly (case and blanks count); draft otherwise.
WorkOrderStatus workOrderStatusFromWire(const std::optional<QString> &text);

StatusIntent intentOf(WorkOrderStatus status);

// The label in the interface language; every screen that shows a work order's state uses it.
QString workOrderStatusLabel(WorkOrderStatus status, const AppLocalizations &l10n);

} // namespace tavrik
