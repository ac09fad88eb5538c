#pragma once

#include "core/status/status_intent.h"

#include <QString>

#include <optional>

namespace tavrik {

// The kind of a lead or deal stage, whatever the company named the stage itself.
enum class CrmStatusType { open, ongoing, onHold, won, lost };

// "Open", "Ongoing", "On Hold", "Won", "Lost".
QString crmStatusTypeWire(CrmStatusType type);
// The member of exactly that wire text (letter case counts); open for none or any other text.
CrmStatusType crmStatusTypeFromWire(const std::optional<QString> &text);
// The colour a stage of that kind is shown in.
StatusIntent statusIntentOf(CrmStatusType type);

} // namespace tavrik
