#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// What the deal list shows: the deals of one stage (none: every stage) whose organisation
// contains the search. The search is kept as typed; only the query trims it.
struct DealFilter
{
    std::optional<QString> status;
    std::optional<QString> search;

    bool isSet() const { return status.has_value() || search.has_value(); }

    friend bool operator==(const DealFilter &, const DealFilter &) = default;
};

} // namespace tavrik
