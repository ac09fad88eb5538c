#include "features/production/data/production_command_repository.h"

#include "core/api/http_client_providers.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/domain/mutation_queued.h"

#include <algorithm>

namespace tavrik {

ProductionCommandRepository::ProductionCommandRepository(FrappeClient client,
                                                         std::shared_ptr<MutationOutbox> outbox)
    : m_commands(std::move(client), std::move(outbox))
{
}

// Each command touches this object only before its first suspension: the send holds copies of
// the client and the queue, so a repository replaced meanwhile is no danger.
std::optional<QString> ProductionCommandRepository::waitingStart(const QString &salesOrder) const
{
    const QList<PendingMutation> pending = m_commands.outbox()->snapshot().pending;
    const auto waiting =
        std::find_if(pending.begin(), pending.end(), [&](const PendingMutation &command) {
            return command.path == startPath &&
                   command.params.value(QStringLiteral("sales_order")) == QJsonValue(salesOrder);
        });
    if (waiting == pending.end())
        return std::nullopt;
    return waiting->key;
}

QCoro::Task<StartProductionResult> ProductionCommandRepository::start(QString salesOrder) const
{
    // The start already queued goes out with its own key; a second one beside it would be sent
    // under a new key.
    if (const std::optional<QString> waiting = waitingStart(salesOrder))
        throw MutationQueued(*waiting, m_commands.outbox()->scopeGeneration(),
                             m_commands.outbox()->snapshot().waitReasonOf(*waiting));
    QCoro::Task<QJsonValue> sent = m_commands.send(startPath, {{"sales_order", salesOrder}});
    co_return StartProductionResult::fromJson(co_await std::move(sent));
}

QCoro::Task<CompleteOperationResult>
ProductionCommandRepository::completeOperation(QString operation, QString workOrder, double qty,
                                               double scrapQty) const
{
    QCoro::Task<QJsonValue> sent =
        m_commands.send(completeOperationPath, {{"operation", operation},
                                                {"work_order", workOrder},
                                                {"qty", qty},
                                                {"scrap_qty", scrapQty}});
    co_return CompleteOperationResult::fromJson(co_await std::move(sent));
}

Provider<std::shared_ptr<ProductionCommandRepository>>
    productionCommandRepositoryProvider("productionCommandRepository", [](Ref &ref) {
        return std::make_shared<ProductionCommandRepository>(ref.watch(frappeClientProvider),
                                                             ref.watch(mutationOutboxProvider));
    });

} // namespace tavrik
