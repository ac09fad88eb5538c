#include "features/orders/application/orders_controller.h"

#include "features/orders/data/sales_order_repository.h"

namespace tavrik {

NotifierProvider<OrdersFilterNotifier> ordersFilterProvider("ordersFilter");

QCoro::Task<ListPage<SalesOrder>> OrdersController::fetchPage(Ref ref, int offset, int limit)
{
    const OrdersFilter filter = ref.watch(ordersFilterProvider);
    const SalesOrderRepository repository = ref.watch(salesOrderRepositoryProvider);
    QCoro::Task<SalesOrdersPage> request =
        repository.fetchPage(limit, filter.search, offset, filter.status);
    const SalesOrdersPage page = co_await std::move(request);
    // A page shorter than asked ends the list; the total (counted when the server sends none)
    // adds nothing to that.
    co_return ListPage<SalesOrder>{page.orders, page.served, std::nullopt};
}

NotifierProvider<OrdersController> ordersControllerProvider("ordersController");

} // namespace tavrik
