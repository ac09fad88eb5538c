#pragma once

#include "core/status/status_intent.h"

#include <QString>

#include <optional>

namespace tavrik {

// Where the server has a pending action: waiting for a person, approved, rejected, or expired.
enum class PendingActionStatus { pending, approved, rejected, expired };

// Exactly the wire text of a member ("Approved"); anything else, none included, is pending.
PendingActionStatus pendingActionStatusFromWire(const std::optional<QString> &text);
QString pendingActionStatusWire(PendingActionStatus status);
StatusIntent pendingActionStatusIntent(PendingActionStatus status);

} // namespace tavrik
