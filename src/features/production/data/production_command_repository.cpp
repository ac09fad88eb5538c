#include "features/production/data/production_command_repository.h"

#include "core/api/http_client_providers.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/data/send_queued_command.h"

namespace tavrik {

ProductionCommandRepository::ProductionCommandRepository(FrappeClient client,
                                                         std::shared_ptr<MutationOutbox> outbox)
    : m_client(std::move(client))
    , m_outbox(outbox ? std::move(outbox) : std::make_shared<MutationOutbox>())
{
}

QCoro::Task<QJsonValue> ProductionCommandRepository::start(QString salesOrder) const
{
    return sendQueuedCommand(m_outbox, m_client, startPath, {{"sales_order", salesOrder}});
}

QCoro::Task<QJsonValue> ProductionCommandRepository::completeOperation(QString operation,
                                                                       QString workOrder,
                                                                       double qty,
                                                                       double scrapQty) const
{
    return sendQueuedCommand(m_outbox, m_client, completeOperationPath,
                             {{"operation", operation},
                              {"work_order", workOrder},
                              {"qty", qty},
                              {"scrap_qty", scrapQty}});
}

Provider<std::shared_ptr<ProductionCommandRepository>>
    productionCommandRepositoryProvider("productionCommandRepository", [](Ref &ref) {
        return std::make_shared<ProductionCommandRepository>(ref.watch(frappeClientProvider),
                                                             ref.watch(mutationOutboxProvider));
    });

} // namespace tavrik
