#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// What the lead list shows: the leads of one stage (none: every stage) whose person's name
// contains the search. The search is kept as typed; only the query trims it.
struct LeadFilter
{
    std::optional<QString> status;
    std::optional<QString> search;

    bool isSet() const { return status.has_value() || search.has_value(); }

    friend bool operator==(const LeadFilter &, const LeadFilter &) = default;
};

} // namespace tavrik
