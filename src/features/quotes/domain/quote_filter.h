#pragma once

#include "features/quotes/domain/quote_status.h"

#include <QString>

#include <optional>

namespace tavrik {

// What the quote list shows: the quotes of one state (none: every state) whose customer's name
// contains the search. The search is kept as typed; only the query trims it.
struct QuoteFilter
{
    std::optional<QuoteStatus> status;
    std::optional<QString> search;

    bool isSet() const { return status.has_value() || search.has_value(); }

    friend bool operator==(const QuoteFilter &, const QuoteFilter &) = default;
};

} // namespace tavrik
