/*
 * Serves two kinds of server call by different routes. The two list reads go straight to the
 * client through choicesIn, which asks for one page and turns each object in it into a row; they
 * do not touch the command queue. The three commands go through m_commands.send, and the value it
 * returns is decoded by the matching fromJson. The providers at the end build one shared
 * repository and run the list reads against it.
 */
#include "features/warehouse/data/receiving_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/method_body.h"
#include "core/json/row_list.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/warehouse/data/warehouse_reply.h"

#include <QJsonArray>

namespace tavrik {

// m_client copies the client before m_commands takes the original, because members are initialised
// in the order the class declares them. Declaring m_commands first would leave m_client copying a
// moved-from client.
ReceivingRepository::ReceivingRepository(FrappeClient client,
                                         std::shared_ptr<MutationOutbox> outbox)
    : m_client(client)
    , m_commands(std::move(client), std::move(outbox))
{
}

namespace {

// Used both as the `limit` sent and as the bound given to the row reader, so the two cannot drift
// apart.
constexpr int firstPageRows = 50;
const MethodParams firstPage{{"limit", firstPageRows}, {"offset", 0}};

// The records under `key` of the value of a reply to `path`, in order, at most the first page of
// them; elements that are no objects are skipped, and anything but a list there is an empty one.
template<typename Row>
QCoro::Task<QList<Row>> choicesIn(FrappeClient client, QString path, QLatin1String key)
{
    const RowsAsked asked{methodBodyPlaces({QString(key)}), firstPageRows,
                          RowsAsked::Rows::elements};
    // `key` must view a string literal: data() passes no length, so the text has to end in a null,
    // and the view has to stay valid while the call is suspended.
    auto call = client.callMethodForRows(path, firstPage, asked, key.data());
    const QJsonObject reply = co_await std::move(call);
    QList<Row> rows;
    for (const QJsonValue &row : replyValue(reply).toObject().value(key).toArray()) {
        if (row.isObject())
            rows.append(Row::fromJson(row.toObject()));
    }
    co_return rows;
}

} // namespace

QCoro::Task<QList<OrderableMaterialRequest>>
ReceivingRepository::fetchOrderableMaterialRequests() const
{
    auto reading =
        choicesIn<OrderableMaterialRequest>(m_client, requestsPath, QLatin1String("requests"));
    co_return co_await std::move(reading);
}

QCoro::Task<QList<ReceivablePurchaseOrder>>
ReceivingRepository::fetchReceivablePurchaseOrders() const
{
    auto reading =
        choicesIn<ReceivablePurchaseOrder>(m_client, ordersPath, QLatin1String("orders"));
    co_return co_await std::move(reading);
}

// Each command touches this object only before its first suspension: the send holds copies of
// the client and the queue, so a repository replaced meanwhile is no danger.
QCoro::Task<PurchaseOrderResult> ReceivingRepository::order(QString materialRequest,
                                                            std::optional<QString> supplier) const
{
    MethodParams params{{"material_request", materialRequest}};
    // Without a supplier the key is left out altogether; a supplier given as an empty string is
    // still sent.
    if (supplier)
        params = params.with("supplier", *supplier);
    QCoro::Task<QJsonValue> sent = m_commands.send(orderPath, std::move(params));
    // A failure leaves through co_await, so fromJson sees only the value of a command that was
    // answered.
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
        // The coroutine's own copy of the pointer keeps the repository alive until the read ends,
        // even if the provider holds a new one by then.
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
