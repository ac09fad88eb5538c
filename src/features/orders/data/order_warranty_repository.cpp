/*
 * Reads an order's warranty and files claims against it through two server methods. The status
 * reply goes whole to OrderWarranty::fromReply, which unwraps and checks it, while a claim goes
 * through postOrderCommand and yields the reply map.
 */
#include "features/orders/data/order_warranty_repository.h"

#include "core/api/http_client_providers.h"
#include "features/orders/data/order_section_requests.h"

namespace tavrik {

OrderWarrantyRepository::OrderWarrantyRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<OrderWarranty> OrderWarrantyRepository::fetchWarranty(QString order) const
{
    const MethodParams params{{QStringLiteral("sales_order"), order}};
    QCoro::Task<QJsonObject> request = m_client.callMethod(statusPath, params, false);
    const QJsonObject reply = co_await std::move(request);
    // fromReply can throw JsonTypeError when a field has the wrong type; the exception then
    // surfaces where the caller awaits this task.
    co_return OrderWarranty::fromReply(reply);
}

QCoro::Task<QJsonObject> OrderWarrantyRepository::claimWarranty(QString order, QString itemCode,
                                                                QString complaint) const
{
    // The texts are sent exactly as given: nothing here trims them or rejects an empty complaint.
    const MethodParams params{{QStringLiteral("sales_order"), order},
                              {QStringLiteral("item_code"), itemCode},
                              {QStringLiteral("complaint"), complaint}};
    QCoro::Task<QJsonObject> request = postOrderCommand(m_client, claimPath, params);
    co_return co_await std::move(request);
}

Provider<OrderWarrantyRepository>
    orderWarrantyRepositoryProvider("orderWarrantyRepository", [](Ref &ref) {
        return OrderWarrantyRepository(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
