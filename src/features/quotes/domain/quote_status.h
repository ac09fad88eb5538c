#pragma once

#include "core/status/status_intent.h"

#include <QString>

#include <array>
#include <optional>

namespace tavrik {

// The states of a quotation, in this order.
enum class QuoteStatus {
    draft,
    open,
    replied,
    partiallyOrdered,
    ordered,
    lost,
    cancelled,
    expired
};

inline constexpr std::array<QuoteStatus, 8> allQuoteStatuses{
    QuoteStatus::draft,   QuoteStatus::open, QuoteStatus::replied,   QuoteStatus::partiallyOrdered,
    QuoteStatus::ordered, QuoteStatus::lost, QuoteStatus::cancelled, QuoteStatus::expired};

// The server's name of the state ("Partially Ordered").
QString quoteStatusWire(QuoteStatus status);
// The colour of its chip.
StatusIntent quoteStatusIntent(QuoteStatus status);
// The state of that exact name; draft for none or any other text.
QuoteStatus quoteStatusFromWire(const std::optional<QString> &wire);
// Ordered, lost, cancelled and expired quotes no longer run out.
bool isTerminal(QuoteStatus status);

} // namespace tavrik
