/*
 * Reads pages of sales orders and the delivery notes of one order. Both reads follow the same
 * path: build the parameters, call the server with a description of the rows expected, then unwrap
 * the payload and turn its list into typed rows. The list key given to rowsAskedOf has to match
 * the key read from the payload afterwards.
 */
#include "features/orders/data/sales_order_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/method_body.h"
#include "core/json/row_list.h"

#include <QJsonArray>

namespace tavrik {

namespace {

// The reply's `message` unless it is missing or null, then the whole reply; anything but an
// object reads as an empty one.
QJsonObject payloadOf(const QJsonObject &reply)
{
    return methodBody(reply).toObject();
}

// What a read of `asked` rows of the list under `key` of the payload keeps of its reply.
RowsAsked rowsAskedOf(const QString &key, qsizetype asked)
{
    return {methodBodyPlaces({key}), asked, RowsAsked::Rows::elements};
}

// A missing list, or a value that is not an array, becomes an empty array through toArray and so
// reads as no rows. Row must provide a static fromJson.
template<typename Row> QList<Row> rowsOf(const QJsonValue &list, const char *what)
{
    return readRows<Row>(list.toArray(), &Row::fromJson, what);
}

} // namespace

SalesOrderRepository::SalesOrderRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<ListPage<SalesOrder>>
SalesOrderRepository::fetchPage(int limit, std::optional<QString> search, int offset,
                                std::optional<SalesOrderStatus> status) const
{
    MethodParams params{{"limit", limit}, {"offset", offset}};
    // Without a status the parameter is left out altogether, so the request carries no status
    // condition.
    if (status)
        params = params.with(QStringLiteral("status"), wireOf(*status));
    // A search of "  1042 " goes out as "1042"; a missing one and "   " both become empty here and
    // add no parameter.
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params = params.with(QStringLiteral("search"), trimmed);
    // The limit appears twice, as a request parameter and as the number of rows asked, and the two
    // must stay equal. The parameters are moved because this is their last use.
    auto call =
        m_client.callMethodForRows(salesOrdersPath, std::move(params),
                                   rowsAskedOf(QStringLiteral("orders"), limit), "sales orders");
    const QJsonObject reply = co_await std::move(call);
    co_return pageFromReply(reply);
}

ListPage<SalesOrder> SalesOrderRepository::pageFromReply(const QJsonObject &reply)
{
    const QJsonObject payload = payloadOf(reply);
    // The total is taken from the same unwrapped payload as the rows, not from the outer reply.
    return readListPage<SalesOrder>(payload.value(QLatin1String("orders")).toArray(),
                                    &SalesOrder::fromJson, "sales orders", listTotal(payload));
}

QList<SalesOrderDelivery> SalesOrderRepository::deliveriesFromReply(const QJsonObject &reply)
{
    return rowsOf<SalesOrderDelivery>(payloadOf(reply).value(QLatin1String("deliveries")),
                                      "delivery notes");
}

QCoro::Task<QList<SalesOrderDelivery>>
SalesOrderRepository::fetchDeliveries(QString salesOrder) const
{
    // The offset is fixed at 0, so notes beyond the first deliveriesLimit are not fetched by a
    // later call either.
    const MethodParams params{
        {"sales_order", salesOrder}, {"limit", deliveriesLimit}, {"offset", 0}};
    auto call = m_client.callMethodForRows(
        deliveriesPath, params, rowsAskedOf(QStringLiteral("deliveries"), deliveriesLimit),
        "delivery notes");
    const QJsonObject reply = co_await std::move(call);
    co_return deliveriesFromReply(reply);
}

Provider<SalesOrderRepository> salesOrderRepositoryProvider("salesOrderRepository", [](Ref &ref) {
    return SalesOrderRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
