#include "features/warehouse/data/receiving_repository.h"

#include "core/api/http_client_providers.h"
#include "core/json/row_list.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/warehouse/data/warehouse_reply.h"

#include <QJsonArray>

namespace tavrik {

ReceivingRepository::ReceivingRepository(FrappeClient client,
                                         std::shared_ptr<MutationOutbox> outbox)
    : m_client(client)
    , m_commands(std::move(client), std::move(outbox))
{
}

namespace {

// The records under `key` of the reply's value, in order, at most `asked` of them; elements that
// are no objects are skipped, and anything but a list there is an empty one.
template<typename Row>
QList<Row> choicesIn(const QJsonObject &reply, QLatin1String key, qsizetype asked)
{
    QList<Row> rows;
    const QJsonValue list = replyValue(reply).toObject().value(key);
    for (const QJsonValue &row : firstRowsAsked(list.toArray(), asked, key.data())) {
        if (row.isObject())
            rows.append(Row::fromJson(row.toObject()));
    }
    return rows;
}

constexpr int firstPageRows = 50;
const MethodParams firstPage{{"limit", firstPageRows}, {"offset", 0}};

} // namespace

QCoro::Task<QList<OrderableMaterialRequest>>
ReceivingRepository::fetchOrderableMaterialRequests() const
{
    const QJsonObject reply = co_await m_client.callMethod(requestsPath, firstPage);
    co_return choicesIn<OrderableMaterialRequest>(reply, QLatin1String("requests"), firstPageRows);
}

QCoro::Task<QList<ReceivablePurchaseOrder>>
ReceivingRepository::fetchReceivablePurchaseOrders() const
{
    const QJsonObject reply = co_await m_client.callMethod(ordersPath, firstPage);
    co_return choicesIn<ReceivablePurchaseOrder>(reply, QLatin1String("orders"), firstPageRows);
}

// Each command touches this object only before its first suspension: the send holds copies of
// the client and the queue, so a repository replaced meanwhile is no danger.
QCoro::Task<PurchaseOrderResult> ReceivingRepository::order(QString materialRequest,
                                                            std::optional<QString> supplier) const
{
    MethodParams params{{"material_request", materialRequest}};
    if (supplier)
        params = params.with("supplier", *supplier);
    QCoro::Task<QJsonValue> sent = m_commands.send(orderPath, std::move(params));
    co_return PurchaseOrderResult::fromJson(co_await std::move(sent));
}

QCoro::Task<ReceiptResult> ReceivingRepository::receive(QString purchaseOrder) const
{
    QCoro::Task<QJsonValue> sent =
        m_commands.send(receivePath, {{"purchase_order", purchaseOrder}});
    co_return ReceiptResult::fromJson(co_await std::move(sent));
}

QCoro::Task<DeliveryResult> ReceivingRepository::ship(QString salesOrder) const
{
    QCoro::Task<QJsonValue> sent = m_commands.send(shipPath, {{"sales_order", salesOrder}});
    co_return DeliveryResult::fromJson(co_await std::move(sent));
}

Provider<std::shared_ptr<ReceivingRepository>>
    receivingRepositoryProvider("receivingRepository", [](Ref &ref) {
        return std::make_shared<ReceivingRepository>(ref.watch(frappeClientProvider),
                                                     ref.watch(mutationOutboxProvider));
    });

AsyncProvider<QList<OrderableMaterialRequest>> orderableMaterialRequestsProvider(
    "orderableMaterialRequests",
    [](Ref ref) -> QCoro::Task<QList<OrderableMaterialRequest>> {
        const std::shared_ptr<ReceivingRepository> repository =
            ref.watch(receivingRepositoryProvider);
        QCoro::Task<QList<OrderableMaterialRequest>> requests =
            repository->fetchOrderableMaterialRequests();
        co_return co_await std::move(requests);
    },
    Lifetime::AutoDispose);

AsyncProvider<QList<ReceivablePurchaseOrder>> receivablePurchaseOrdersProvider(
    "receivablePurchaseOrders",
    [](Ref ref) -> QCoro::Task<QList<ReceivablePurchaseOrder>> {
        const std::shared_ptr<ReceivingRepository> repository =
            ref.watch(receivingRepositoryProvider);
        QCoro::Task<QList<ReceivablePurchaseOrder>> orders =
            repository->fetchReceivablePurchaseOrders();
        co_return co_await std::move(orders);
    },
    Lifetime::AutoDispose);

} // namespace tavrik
