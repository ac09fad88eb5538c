#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/orders/domain/order_installation.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <optional>

namespace tavrik {

// The installation of an order: its task (titled "Монтаж по заказу …"), the crew's comment
// ("TAVRIK: монтаж …") and the commands that schedule and complete it.
class OrderInstallationRepository
{
public:
    static inline const QString schedulePath =
        QStringLiteral("tavrik_manufacturing.api.installation.schedule");
    static inline const QString completePath =
        QStringLiteral("tavrik_manufacturing.api.installation.complete");
    static inline const QString titlePattern = QStringLiteral("Монтаж по заказу%");
    static inline const QString commentPattern = QStringLiteral("TAVRIK: монтаж%");

    explicit OrderInstallationRepository(FrappeClient client);

    // The newest installation task of the order, then its newest installation comment.
    QCoro::Task<OrderInstallation> fetchInstallation(QString order) const;
    // `installOn` as "yyyy-MM-dd". Both return the reply map (methodReplyMap).
    QCoro::Task<QJsonObject> scheduleInstallation(QString installOn, QString installer,
                                                  QString order) const;
    // `notes` go out only when given.
    QCoro::Task<QJsonObject> completeInstallation(std::optional<QString> notes,
                                                  QString order) const;

    friend bool operator==(const OrderInstallationRepository &,
                           const OrderInstallationRepository &) = default;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<OrderInstallationRepository> orderInstallationRepositoryProvider;

} // namespace tavrik
