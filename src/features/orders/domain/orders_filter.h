#pragma once

#include "features/orders/domain/sales_order_status.h"

#include <QString>

#include <optional>

namespace tavrik {

// What the orders list shows: the orders in one state (none: every state) that the search
// finds. The search is kept as typed; only the query trims it.
struct OrdersFilter
{
    std::optional<SalesOrderStatus> status;
    std::optional<QString> search;

    bool isSet() const { return status.has_value() || search.has_value(); }

    friend bool operator==(const OrdersFilter &, const OrdersFilter &) = default;
};

} // namespace tavrik
