#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/orders/domain/order_warranty.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

namespace tavrik {

// The order's warranty as the server computes it, and the command that files a claim.
class OrderWarrantyRepository
{
public:
    static inline const QString statusPath =
        QStringLiteral("tavrik_manufacturing.api.warranty.status");
    static inline const QString claimPath =
        QStringLiteral("tavrik_manufacturing.api.warranty.claim");

    explicit OrderWarrantyRepository(FrappeClient client);

    // A reply that is not an object reads as the empty warranty (not shipped).
    QCoro::Task<OrderWarranty> fetchWarranty(QString order) const;
    // The reply map (methodReplyMap).
    QCoro::Task<QJsonObject> claimWarranty(QString order, QString itemCode,
                                           QString complaint) const;

    friend bool operator==(const OrderWarrantyRepository &,
                           const OrderWarrantyRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<OrderWarrantyRepository> orderWarrantyRepositoryProvider;

} // namespace tavrik
