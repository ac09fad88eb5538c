/*
 * Loads a sales order, its deliveries and its work orders, each keyed by the order's name and
 * independent of the other two. Deliveries are passed on as fetched, while the order and the work
 * orders come from lookups whose results are narrowed here by exact comparison.
 */
#include "features/orders/application/order_providers.h"

#include "core/api/frappe_exception.h"
#include "core/state/state.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/production/data/work_order_repository.h"

namespace tavrik {

namespace {

// The lookup looks at one page of the search.
constexpr int lookupLimit = 20;

QCoro::Task<SalesOrder> loadOrder(Ref ref, QString name)
{
    const SalesOrderRepository repository = ref.watch(salesOrderRepositoryProvider);
    // The name goes in as a search text and is copied, not moved, because pickOrder() compares
    // against it after the await. The order must be among the first 20 hits to be found.
    QCoro::Task<ListPage<SalesOrder>> request = repository.fetchPage(lookupLimit, name, 0);
    const ListPage<SalesOrder> page = co_await std::move(request);
    co_return pickOrder(page.rows, name);
}

QCoro::Task<QList<SalesOrderDelivery>> loadDeliveries(Ref ref, QString name)
{
    const SalesOrderRepository repository = ref.watch(salesOrderRepositoryProvider);
    QCoro::Task<QList<SalesOrderDelivery>> request = repository.fetchDeliveries(std::move(name));
    co_return co_await std::move(request);
}

QCoro::Task<QList<WorkOrder>> loadWorkOrders(Ref ref, QString name)
{
    const WorkOrderRepository repository = ref.watch(workOrderRepositoryProvider);
    QCoro::Task<QList<WorkOrder>> request = repository.fetchForDeal(name);
    const QList<WorkOrder> found = co_await std::move(request);
    co_return workOrdersOf(found, name);
}

} // namespace

SalesOrder pickOrder(const QList<SalesOrder> &found, const QString &name)
{
    // Case-sensitive and whole: with rows "SO-10" and "SO-1", a lookup of "SO-1" passes over the
    // first and returns the second.
    for (const SalesOrder &order : found)
        if (order.name == name)
            return order;
    // The same words in every language: the server's own naming of the record.
    throw NotFoundFailure(QStringLiteral("Sales Order %1 not found").arg(name));
}

QList<WorkOrder> workOrdersOf(const QList<WorkOrder> &found, const QString &order)
{
    QList<WorkOrder> kept;
    for (const WorkOrder &workOrder : found) {
        // The deal counts only when no sales order is set. A work order with sales order "B" and
        // deal "A" is left out for "A"; with no sales order and deal "A" it is kept; with neither
        // it is dropped.
        const std::optional<QString> owner =
            workOrder.salesOrder ? workOrder.salesOrder : workOrder.originatingDeal;
        if (owner && *owner == order)
            kept.append(workOrder);
    }
    return kept;
}

AsyncProviderFamily<SalesOrder, QString> orderDetailProvider("orderDetail", &loadOrder,
                                                             Lifetime::KeepAlive);
AsyncProviderFamily<QList<SalesOrderDelivery>, QString>
    orderDeliveriesProvider("orderDeliveries", &loadDeliveries, Lifetime::KeepAlive);
AsyncProviderFamily<QList<WorkOrder>, QString>
    orderWorkOrdersProvider("orderWorkOrders", &loadWorkOrders, Lifetime::KeepAlive);

} // namespace tavrik
