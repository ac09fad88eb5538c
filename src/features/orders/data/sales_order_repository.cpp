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
    if (status)
        params = params.with(QStringLiteral("status"), wireOf(*status));
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params = params.with(QStringLiteral("search"), trimmed);
    const QJsonObject reply = co_await m_client.callMethod(salesOrdersPath, std::move(params));
    co_return pageFromReply(reply, limit);
}

ListPage<SalesOrder> SalesOrderRepository::pageFromReply(const QJsonObject &reply, int limit)
{
    const QJsonObject payload = payloadOf(reply);
    const QJsonArray rows =
        firstRowsAsked(payload.value(QLatin1String("orders")).toArray(), limit, "sales orders");
    return readListPage<SalesOrder>(rows, &SalesOrder::fromJson, "sales orders",
                                    listTotal(payload));
}

QList<SalesOrderDelivery> SalesOrderRepository::deliveriesFromReply(const QJsonObject &reply)
{
    return rowsOf<SalesOrderDelivery>(payloadOf(reply).value(QLatin1String("deliveries")),
                                      "delivery notes");
}

QCoro::Task<QList<SalesOrderDelivery>>
SalesOrderRepository::fetchDeliveries(QString salesOrder) const
{
    const MethodParams params{
        {"sales_order", salesOrder}, {"limit", deliveriesLimit}, {"offset", 0}};
    const QJsonObject reply = co_await m_client.callMethod(deliveriesPath, params);
    co_return firstRowsAsked(deliveriesFromReply(reply), deliveriesLimit, "delivery notes");
}

Provider<SalesOrderRepository> salesOrderRepositoryProvider("salesOrderRepository", [](Ref &ref) {
    return SalesOrderRepository(ref.watch(frappeClientProvider));
});

} // namespace tavrik
