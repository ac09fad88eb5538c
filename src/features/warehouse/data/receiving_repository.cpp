#include "features/warehouse/data/receiving_repository.h"

#include "core/api/http_client_providers.h"
#include "features/outbox/application/mutation_outbox_providers.h"

namespace tavrik {

ReceivingRepository::ReceivingRepository(FrappeClient client,
                                         std::shared_ptr<MutationOutbox> outbox)
    : m_commands(std::move(client), std::move(outbox))
{
}

// Each command touches this object only before its first suspension: the send holds copies of
// the client and the queue, so a repository replaced meanwhile is no danger.
QCoro::Task<PurchaseOrderResult> ReceivingRepository::order(QString materialRequest,
                                                            std::optional<QString> supplier) const
{
    MethodParams params{{"material_request", materialRequest}};
    if (supplier)
        params = params.with("supplier", *supplier);
    QCoro::Task<QJsonValue> sent = m_commands.send(orderPath, std::move(params));
    co_return PurchaseOrderResult::fromJson(co_await std::move(sent));
}

QCoro::Task<ReceiptResult> ReceivingRepository::receive(QString purchaseOrder) const
{
    QCoro::Task<QJsonValue> sent =
        m_commands.send(receivePath, {{"purchase_order", purchaseOrder}});
    co_return ReceiptResult::fromJson(co_await std::move(sent));
}

QCoro::Task<DeliveryResult> ReceivingRepository::ship(QString salesOrder) const
{
    QCoro::Task<QJsonValue> sent = m_commands.send(shipPath, {{"sales_order", salesOrder}});
    co_return DeliveryResult::fromJson(co_await std::move(sent));
}

Provider<std::shared_ptr<ReceivingRepository>>
    receivingRepositoryProvider("receivingRepository", [](Ref &ref) {
        return std::make_shared<ReceivingRepository>(ref.watch(frappeClientProvider),
                                                     ref.watch(mutationOutboxProvider));
    });

} // namespace tavrik
