#include "features/warehouse/data/receiving_repository.h"

#include "core/api/http_client_providers.h"
#include "features/outbox/application/mutation_outbox_providers.h"

namespace tavrik {

ReceivingRepository::ReceivingRepository(FrappeClient client,
                                         std::shared_ptr<MutationOutbox> outbox)
    : m_commands(std::move(client), std::move(outbox))
{
}

QCoro::Task<QJsonValue> ReceivingRepository::order(QString materialRequest,
                                                   std::optional<QString> supplier) const
{
    MethodParams params{{"material_request", materialRequest}};
    if (supplier)
        params = params.with("supplier", *supplier);
    return m_commands.send(orderPath, std::move(params));
}

QCoro::Task<QJsonValue> ReceivingRepository::receive(QString purchaseOrder) const
{
    return m_commands.send(receivePath, {{"purchase_order", purchaseOrder}});
}

QCoro::Task<QJsonValue> ReceivingRepository::ship(QString salesOrder) const
{
    return m_commands.send(shipPath, {{"sales_order", salesOrder}});
}

Provider<std::shared_ptr<ReceivingRepository>>
    receivingRepositoryProvider("receivingRepository", [](Ref &ref) {
        return std::make_shared<ReceivingRepository>(ref.watch(frappeClientProvider),
                                                     ref.watch(mutationOutboxProvider));
    });

} // namespace tavrik
