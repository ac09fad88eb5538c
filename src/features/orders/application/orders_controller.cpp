/*
 * Supplies the orders list with its pages, taking search and status from the shared filter at each
 * fetch.
 */
#include "features/orders/application/orders_controller.h"

#include "features/orders/data/sales_order_repository.h"

namespace tavrik {

NotifierProvider<OrdersFilterNotifier> ordersFilterProvider("ordersFilter");

QCoro::Task<ListPage<SalesOrder>> OrdersController::fetchPage(Ref ref, int offset, int limit)
{
    const OrdersFilter filter = ref.watch(ordersFilterProvider);
    const SalesOrderRepository repository = ref.watch(salesOrderRepositoryProvider);
    // The repository takes the limit first and the offset third, unlike this method; both are int
    // here, so a swap would compile.
    QCoro::Task<ListPage<SalesOrder>> request =
        repository.fetchPage(limit, filter.search, offset, filter.status);
    ListPage<SalesOrder> page = co_await std::move(request);
    co_return pagedOnByFullPages(std::move(page));
}

NotifierProvider<OrdersController> ordersControllerProvider("ordersController");

} // namespace tavrik
