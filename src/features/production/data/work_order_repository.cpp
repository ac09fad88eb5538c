/*
 * Reads work orders and their operations from the server and turns the rows into domain objects.
 * fetchPage is the base query: fetchForDeal and fetchDetail reuse it with a search text, while
 * fetchOperations calls its own path. Replies pass through listRowsIn, and work order rows then go
 * through fromJson. The providers at the end build the repository on the current client and offer
 * detail and operations by work order name.
 */
#include "features/production/data/work_order_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/json/loose_json.h"
#include "features/production/data/production_reply.h"

namespace tavrik {

WorkOrderRepository::WorkOrderRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<WorkOrder>>
WorkOrderRepository::fetchPage(int limit, std::optional<QString> search, int offset,
                               std::optional<WorkOrderStatus> status) const
{
    MethodParams params{{"limit", limit}, {"offset", offset}};
    // Status and search are sent only when they are set, so an unfiltered list carries just
    // `limit` and `offset`.
    if (status)
        params = params.with(QStringLiteral("status"), wireOf(*status));
    // A search of blanks counts as no search: "  " trims to an empty string and is left out.
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params = params.with(QStringLiteral("search"), trimmed);
    // `limit` is passed a second time as the number of rows asked for, so a longer reply is cut to
    // that many.
    auto reading = listRowsIn(m_client, workOrdersPath, std::move(params), QStringLiteral("orders"),
                              limit, "work orders");
    const QJsonArray rows = co_await std::move(reading);
    co_return readListPage<WorkOrder>(rows, &fromJson, "work orders");
}

// The order's name goes out as search text and the matches are returned without an exact
// comparison, unlike in fetchDetail. One page is read, so at most 50 orders come back.
QCoro::Task<QList<WorkOrder>> WorkOrderRepository::fetchForDeal(QString salesOrder) const
{
    QCoro::Task<ListPage<WorkOrder>> page = fetchPage(50, std::move(salesOrder));
    const ListPage<WorkOrder> orders = co_await std::move(page);
    co_return orders.rows;
}

// Reads a single page from offset 0; operations beyond `operationsLimit` are not fetched.
QCoro::Task<QList<WorkOrderOperation>> WorkOrderRepository::fetchOperations(QString workOrder) const
{
    const MethodParams params{{"work_order", workOrder}, {"limit", operationsLimit}, {"offset", 0}};
    auto reading = listRowsIn(m_client, operationsPath, params, QStringLiteral("operations"),
                              operationsLimit, "work-order operations");
    const QJsonArray rows = co_await std::move(reading);
    co_return readRows<WorkOrderOperation>(rows, &WorkOrderOperation::fromJson,
                                           "work-order operations");
}

// Finds one order by searching for its name and picking the exact match from a page of 20. `name`
// is copied into the search rather than moved, because it is compared again after the wait.
QCoro::Task<WorkOrder> WorkOrderRepository::fetchDetail(QString name) const
{
    QCoro::Task<ListPage<WorkOrder>> page = fetchPage(20, name);
    const ListPage<WorkOrder> orders = co_await std::move(page);
    for (const WorkOrder &order : orders.rows) {
        // Exact: the server's search may match other letter case or a longer name.
        if (order.name == name)
            co_return order;
    }
    // The same English text in every interface language.
    throw NotFoundFailure(QStringLiteral("Work Order ") + name + QStringLiteral(" not found"));
}

// Absent fields do not make a row fail here: a quantity that yields no number becomes 0, and the
// optional texts and dates take whatever the loose readers return.
WorkOrder WorkOrderRepository::fromJson(const QJsonObject &row)
{
    WorkOrder order;
    order.name = looseIdentifier(row.value(QLatin1String("name")));
    order.status = workOrderStatusFromWire(looseText(row.value(QLatin1String("status"))));
    order.qty = looseNumber(row.value(QLatin1String("qty"))).value_or(0);
    order.producedQty = looseNumber(row.value(QLatin1String("produced_qty"))).value_or(0);
    order.productionItem = looseText(row.value(QLatin1String("production_item")));
    order.itemName = looseText(row.value(QLatin1String("item_name")));
    const std::optional<QString> deal = looseText(row.value(QLatin1String("originating_deal")));
    const std::optional<QString> salesOrder = looseText(row.value(QLatin1String("sales_order")));
    // Each link stands in for the other when one is missing. A row with only `sales_order` "SO-1"
    // gets "SO-1" in both fields; when both are present, each keeps its own value.
    order.originatingDeal = deal ? deal : salesOrder;
    order.salesOrder = salesOrder ? salesOrder : deal;
    order.plannedEndDate = looseDate(row.value(QLatin1String("planned_end_date")));
    order.actualEndDate = looseDate(row.value(QLatin1String("actual_end_date")));
    order.wipWarehouse = looseText(row.value(QLatin1String("wip_warehouse")));
    order.fgWarehouse = looseText(row.value(QLatin1String("fg_warehouse")));
    order.bomNo = looseText(row.value(QLatin1String("bom_no")));
    return order;
}

// The client is watched, so replacing it builds a new repository, and the providers below that
// watch this one follow.
Provider<WorkOrderRepository> workOrderRepositoryProvider("workOrderRepository", [](Ref &ref) {
    return WorkOrderRepository(ref.watch(frappeClientProvider));
});

// One entry per work order name. The NotFoundFailure thrown by fetchDetail passes through the
// co_await and becomes this entry's error.
AsyncProviderFamily<WorkOrder, QString> workOrderDetailProvider(
    "workOrderDetail",
    [](Ref ref, QString name) -> QCoro::Task<WorkOrder> {
        const WorkOrderRepository repository = ref.watch(workOrderRepositoryProvider);
        QCoro::Task<WorkOrder> detail = repository.fetchDetail(std::move(name));
        co_return co_await std::move(detail);
    },
    Lifetime::KeepAlive);

AsyncProviderFamily<QList<WorkOrderOperation>, QString> workOrderOperationsProvider(
    "workOrderOperations",
    [](Ref ref, QString name) -> QCoro::Task<QList<WorkOrderOperation>> {
        // The local copy keeps the repository in the coroutine's frame until its task has ended.
        const WorkOrderRepository repository = ref.watch(workOrderRepositoryProvider);
        QCoro::Task<QList<WorkOrderOperation>> operations =
            repository.fetchOperations(std::move(name));
        co_return co_await std::move(operations);
    },
    Lifetime::KeepAlive);

} // namespace tavrik
