#pragma once

#include "core/status/status_intent.h"

#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// The states of one operation of a work order.
enum class WorkOrderOperationStatus { pending, inProgress, completed, closed, cancelled };

// Read leniently, since workstations write it by hand: trimmed and lower-cased, "work in
// progress", "in progress" and "in process" are in progress, "canceled" is cancelled too;
// nothing or anything else is pending, so such an operation can still be completed.
WorkOrderOperationStatus workOrderOperationStatusFromWire(const std::optional<QString> &text);

StatusIntent intentOf(WorkOrderOperationStatus status);

QString workOrderOperationStatusLabel(WorkOrderOperationStatus status,
                                      const AppLocalizations &l10n);

} // namespace tavrik
