#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/outbox/data/queued_commands.h"
#include "features/production/domain/complete_operation_result.h"
#include "features/production/domain/start_production_result.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>

#include <memory>
#include <optional>

namespace tavrik {

// The production commands that must survive a lost connection, sent through the command
// queue. Each reads its result from the reply's `message` (the whole reply when it has none),
// raises MutationQueued when the network failed (the command waits in the queue), and raises any
// other failure unchanged.
class ProductionCommandRepository
{
public:
    static inline const QString startPath =
        QStringLiteral("tavrik_manufacturing.api.production.start_production");
    static inline const QString completeOperationPath =
        QStringLiteral("tavrik_manufacturing.api.production.complete_operation");

    // Without an outbox it keeps its own, in memory only.
    explicit ProductionCommandRepository(FrappeClient client,
                                         std::shared_ptr<MutationOutbox> outbox = {});

    // While a start of the order waits in the queue, nothing is sent: MutationQueued at once.
    QCoro::Task<StartProductionResult> start(QString salesOrder) const;
    QCoro::Task<CompleteOperationResult> completeOperation(QString operation, QString workOrder,
                                                           double qty, double scrapQty) const;

    const std::shared_ptr<MutationOutbox> &outbox() const { return m_commands.outbox(); }

private:
    // The key of a start of the order that waits in the queue, if one does.
    std::optional<QString> waitingStart(const QString &salesOrder) const;

    QueuedCommands m_commands;
};

// Built on the session's server client and the application's command queue.
extern Provider<std::shared_ptr<ProductionCommandRepository>> productionCommandRepositoryProvider;

} // namespace tavrik
