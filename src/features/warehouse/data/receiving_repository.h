#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/outbox/data/queued_commands.h"
#include "features/warehouse/domain/delivery_result.h"
#include "features/warehouse/domain/purchase_order_result.h"
#include "features/warehouse/domain/receipt_result.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>

#include <memory>
#include <optional>

namespace tavrik {

// The purchasing and dispatch commands that must survive a lost connection, sent through the
// command queue. Each reads its result from the reply's `message` (the whole reply when it has
// none), raises MutationQueued when the network failed (the command waits in the queue), and raises
// any other failure unchanged.
class ReceivingRepository
{
public:
    static inline const QString orderPath =
        QStringLiteral("tavrik_manufacturing.api.purchasing.create_purchase_order");
    static inline const QString receivePath =
        QStringLiteral("tavrik_manufacturing.api.purchasing.receive_purchase_order");
    static inline const QString shipPath =
        QStringLiteral("tavrik_manufacturing.api.dispatch.create_delivery");

    // Without an outbox it keeps its own, in memory only.
    explicit ReceivingRepository(FrappeClient client, std::shared_ptr<MutationOutbox> outbox = {});

    // A purchase order for a material request, from the supplier when one is given.
    QCoro::Task<PurchaseOrderResult> order(QString materialRequest,
                                           std::optional<QString> supplier = std::nullopt) const;
    QCoro::Task<ReceiptResult> receive(QString purchaseOrder) const;
    // A delivery for a sales order.
    QCoro::Task<DeliveryResult> ship(QString salesOrder) const;

    const std::shared_ptr<MutationOutbox> &outbox() const { return m_commands.outbox(); }

private:
    QueuedCommands m_commands;
};

// Built on the session's server client and the application's command queue.
extern Provider<std::shared_ptr<ReceivingRepository>> receivingRepositoryProvider;

} // namespace tavrik
