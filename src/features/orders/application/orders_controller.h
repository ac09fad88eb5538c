#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/orders/domain/orders_filter.h"
#include "features/orders/domain/sales_order.h"

namespace tavrik {

// The filter of the orders list. Kept for the whole run, across sign-out and sign-in.
class OrdersFilterNotifier : public Notifier<OrdersFilter>
{
public:
    OrdersFilter build(Ref &ref) override;

    // Replaces the state (none: every state), keeping the search.
    void setStatus(std::optional<SalesOrderStatus> status);
    // Replaces the search, keeping the state.
    void setSearch(std::optional<QString> search);
    // Neither state nor search.
    void clear();
};

extern NotifierProvider<OrdersFilterNotifier> ordersFilterProvider;

// The orders list, 20 orders a page. It follows the filter and the session: either change
// starts again from the first page.
class OrdersController : public PagedListController<SalesOrder>
{
protected:
    QCoro::Task<QList<SalesOrder>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run (leaving the list and coming back shows the pages loaded).
extern NotifierProvider<OrdersController> ordersControllerProvider;

} // namespace tavrik
