#pragma once

#include "features/production/domain/work_order_status.h"

#include <QString>

#include <optional>

namespace tavrik {

// What the production list shows: the work orders in one state (none: every state) that the
// search finds. The search is kept as typed; only the query trims it.
struct ProductionFilter
{
    std::optional<WorkOrderStatus> status;
    std::optional<QString> search;

    bool isSet() const { return status.has_value() || search.has_value(); }

    friend bool operator==(const ProductionFilter &, const ProductionFilter &) = default;
};

} // namespace tavrik
