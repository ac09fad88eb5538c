#pragma once

#include "core/json/ordered_json.h"

#include <QString>

namespace tavrik {

// One line of a proposal: an item, its quantity and unit price, and an optional description.
struct ProposalItem
{
    QString itemCode;
    double qty = 1;
    double rate = 0;
    QString description;

    // As the server takes it: `item_code` trimmed, `qty` and `rate` as numbers, `description`
    // trimmed and only when something is left.
    OrderedJson wireForm() const;

    friend bool operator==(const ProposalItem &, const ProposalItem &) = default;
};

} // namespace tavrik
