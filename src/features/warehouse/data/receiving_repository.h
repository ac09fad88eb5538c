#pragma once

#include "core/api/frappe_client.h"
#include "core/state/async_provider.h"
#include "core/state/provider.h"
#include "features/outbox/data/queued_commands.h"
#include "features/warehouse/domain/delivery_result.h"
#include "features/warehouse/domain/purchase_order_result.h"
#include "features/warehouse/domain/purchasing_choices.h"
#include "features/warehouse/domain/receipt_result.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>

#include <memory>
#include <optional>

namespace tavrik {

// Purchasing, receiving and dispatch: the choices of the purchasing dialogs (the first 50 of each;
// a reply without its list is an empty one), and the commands that must survive a lost
// connection, sent through the command queue. Each reads its result from the reply's `message` (the
// whole reply when it has none), raises MutationQueued when the network failed (the command waits
// in the queue), and raises any other failure unchanged.
class ReceivingRepository
{
public:
    static inline const QString orderPath =
        QStringLiteral("tavrik_manufacturing.api.purchasing.create_purchase_order");
    static inline const QString receivePath =
        QStringLiteral("tavrik_manufacturing.api.purchasing.receive_purchase_order");
    static inline const QString shipPath =
        QStringLiteral("tavrik_manufacturing.api.dispatch.create_delivery");
    static inline const QString requestsPath =
        QStringLiteral("tavrik_manufacturing.api.queries.orderable_material_requests");
    static inline const QString ordersPath =
        QStringLiteral("tavrik_manufacturing.api.queries.receivable_purchase_orders");

    // Without an outbox it keeps its own, in memory only.
    explicit ReceivingRepository(FrappeClient client, std::shared_ptr<MutationOutbox> outbox = {});

    QCoro::Task<QList<OrderableMaterialRequest>> fetchOrderableMaterialRequests() const;
    QCoro::Task<QList<ReceivablePurchaseOrder>> fetchReceivablePurchaseOrders() const;

    // A purchase order for a material request, from the supplier when one is given.
    QCoro::Task<PurchaseOrderResult> order(QString materialRequest,
                                           std::optional<QString> supplier = std::nullopt) const;
    QCoro::Task<ReceiptResult> receive(QString purchaseOrder) const;
    // A delivery for a sales order.
    QCoro::Task<DeliveryResult> ship(QString salesOrder) const;

    const std::shared_ptr<MutationOutbox> &outbox() const { return m_commands.outbox(); }

private:
    FrappeClient m_client;
    QueuedCommands m_commands;
};

// Built on the session's server client and the application's command queue.
extern Provider<std::shared_ptr<ReceivingRepository>> receivingRepositoryProvider;
// The choices of the purchasing dialogs, read afresh whenever a dialog opens.
extern AsyncProvider<QList<OrderableMaterialRequest>> orderableMaterialRequestsProvider;
extern AsyncProvider<QList<ReceivablePurchaseOrder>> receivablePurchaseOrdersProvider;

} // namespace tavrik
