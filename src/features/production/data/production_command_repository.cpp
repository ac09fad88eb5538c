#include "features/production/data/production_command_repository.h"

#include "core/api/http_client_providers.h"
#include "features/outbox/application/mutation_outbox_providers.h"

namespace tavrik {

ProductionCommandRepository::ProductionCommandRepository(FrappeClient client,
                                                         std::shared_ptr<MutationOutbox> outbox)
    : m_commands(std::move(client), std::move(outbox))
{
}

QCoro::Task<QJsonValue> ProductionCommandRepository::start(QString salesOrder) const
{
    return m_commands.send(startPath, {{"sales_order", salesOrder}});
}

QCoro::Task<QJsonValue> ProductionCommandRepository::completeOperation(QString operation,
                                                                       QString workOrder,
                                                                       double qty,
                                                                       double scrapQty) const
{
    return m_commands.send(completeOperationPath, {{"operation", operation},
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
