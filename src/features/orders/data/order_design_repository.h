#pragma once

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/state/provider.h"
#include "features/orders/domain/order_design.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <memory>

namespace tavrik {

// The design of an order: its task, the drawings attached to it, and the commands that assign
// and accept it. Attaching creates a File document over the session's HTTP client.
class OrderDesignRepository
{
public:
    static inline const QString assignPath =
        QStringLiteral("tavrik_manufacturing.api.design.assign");
    static inline const QString deliverPath =
        QStringLiteral("tavrik_manufacturing.api.design.deliver");
    static inline const QString filePath = QStringLiteral("/api/resource/File");
    // The installation is a task of the same order, created later: it is not the design.
    static inline const QString installationTitlePattern = QStringLiteral("Монтаж по заказу%");

    OrderDesignRepository(FrappeClient client, std::shared_ptr<HttpClient> http);

    // The newest design task of the order, then its newest 20 files.
    QCoro::Task<OrderDesign> fetchDesign(QString order) const;
    // `dueOn` as "yyyy-MM-dd". Both return the reply map (methodReplyMap).
    QCoro::Task<QJsonObject> assignDesign(QString designer, QString dueOn, QString order) const;
    QCoro::Task<QJsonObject> deliverDesign(QString order) const;
    // The link goes out only when it is not blank; a failure arrives as a FrappeException kind.
    QCoro::Task<OrderDesignAttachment> attachFile(QString fileName, QString link,
                                                  QString order) const;

    friend bool operator==(const OrderDesignRepository &, const OrderDesignRepository &) = default;

private:
    FrappeClient m_client;
    std::shared_ptr<HttpClient> m_http;
};

// Rebuilt with the session's clients.
extern Provider<OrderDesignRepository> orderDesignRepositoryProvider;

} // namespace tavrik
