#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/provider.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/domain/sales_order_delivery.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavrik {

// Reads the company's sales orders and an order's delivery notes; every change goes through
// the order sections' own server calls.
class SalesOrderRepository
{
public:
    static inline const QString salesOrdersPath =
        QStringLiteral("tavrik_manufacturing.api.queries.sales_orders");
    static inline const QString deliveriesPath =
        QStringLiteral("tavrik_manufacturing.api.queries.deliveries");

    // The delivery notes a read asks for, and keeps at most.
    static constexpr int deliveriesLimit = 50;

    explicit SalesOrderRepository(FrappeClient client);

    // At most `limit` orders. The search is sent trimmed, and not at all when blank; the status
    // only when given. The page holds the server's count of every match when it sends one.
    QCoro::Task<ListPage<SalesOrder>> fetchPage(int limit, std::optional<QString> search,
                                                int offset = 0,
                                                std::optional<SalesOrderStatus> status = {}) const;
    // The first deliveriesLimit delivery notes of the order.
    QCoro::Task<QList<SalesOrderDelivery>> fetchDeliveries(QString salesOrder) const;

    friend bool operator==(const SalesOrderRepository &, const SalesOrderRepository &) = default;

private:
    // A page from the list's reply: its `message` (the whole reply when missing or null), an
    // object holding `orders` and `total` (listTotal).
    static ListPage<SalesOrder> pageFromReply(const QJsonObject &reply);
    // The delivery notes under `deliveries` of the reply, unwrapped the same way.
    static QList<SalesOrderDelivery> deliveriesFromReply(const QJsonObject &reply);

    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<SalesOrderRepository> salesOrderRepositoryProvider;

} // namespace tavrik
