#pragma once

#include "features/orders/domain/sales_order.h"
#include "features/production/domain/work_order.h"
#include "features/warehouse/domain/stock_position.h"

#include <QList>

#include <exception>

namespace tavrik {

// What one place found for a search: at most five rows, the count to show beside its title, and
// the failure when that place could not answer.
template<typename Row> struct SearchResultSection
{
    QList<Row> items;
    qint64 total = 0;
    std::exception_ptr error;

    bool isEmpty() const { return items.isEmpty() && !error; }
    bool isNotEmpty() const { return !items.isEmpty(); }
};

// The three places a search looks in, in the order they are shown.
struct GlobalSearchResults
{
    SearchResultSection<SalesOrder> orders;
    SearchResultSection<WorkOrder> workOrders;
    SearchResultSection<StockPosition> stock;

    bool isEmpty() const { return orders.isEmpty() && workOrders.isEmpty() && stock.isEmpty(); }
};

} // namespace tavrik
