#pragma once

#include "features/orders/domain/sales_order.h"

#include <QList>

namespace tavrik {

// One page of the orders query: the orders in the server's order, and how many match in all.
struct SalesOrdersPage
{
    QList<SalesOrder> orders;
    qint64 total = 0;
    // The reply's rows this page took, orders that could not be read included: where the
    // server's next page starts.
    qsizetype served = 0;
};

} // namespace tavrik
