#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/pagination/status_search_filter.h"
#include "core/state/notifier_provider.h"
#include "features/orders/domain/orders_filter.h"
#include "features/orders/domain/sales_order.h"

namespace tavrik {

// The filter of the orders list. Kept for the whole run, across sign-out and sign-in.
using OrdersFilterNotifier = StatusSearchFilterNotifier<OrdersFilter>;

extern NotifierProvider<OrdersFilterNotifier> ordersFilterProvider;

// The orders list, 20 orders a page. It follows the filter and the session: either change
// starts again from the first page.
class OrdersController : public PagedListController<SalesOrder>
{
protected:
    QCoro::Task<ListPage<SalesOrder>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run (leaving the list and coming back shows the pages loaded).
extern NotifierProvider<OrdersController> ordersControllerProvider;

} // namespace tavrik
