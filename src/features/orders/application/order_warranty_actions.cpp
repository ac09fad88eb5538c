/*
 * Loads an order's warranty and files claims against it. claim() goes to the repository by way of
 * runSectionCommand(), and orderWarrantyProvider(order) names the member to read again, so the
 * order in the lambda and in the provider must be the same. With different ones the claim would be
 * filed on one order and another's warranty refreshed.
 */
#include "features/orders/application/order_warranty_actions.h"

#include "core/state/state.h"
#include "features/orders/application/order_section_action.h"
#include "features/orders/data/order_warranty_repository.h"

namespace tavrik {

namespace {

QCoro::Task<OrderWarranty> loadWarranty(Ref ref, QString order)
{
    const OrderWarrantyRepository repository = ref.watch(orderWarrantyRepositoryProvider);
    QCoro::Task<OrderWarranty> request = repository.fetchWarranty(std::move(order));
    co_return co_await std::move(request);
}

} // namespace

AsyncProviderFamily<OrderWarranty, QString> orderWarrantyProvider("orderWarranty", &loadWarranty,
                                                                  Lifetime::AutoDispose);

OrderWarrantyActionsController::OrderWarrantyActionsController(Container *container)
    : m_container(container)
{
}

QCoro::Task<QJsonObject> OrderWarrantyActionsController::claim(QString order, QString itemCode,
                                                               QString complaint) const
{
    return runSectionCommand(
        m_container, &orderWarrantyRepositoryProvider,
        [order, itemCode, complaint](const OrderWarrantyRepository &repository) {
            return repository.claimWarranty(order, itemCode, complaint);
        },
        orderWarrantyProvider(order));
}

// Nothing is watched here: the controller keeps the container alone, and each claim reads the
// repository when it starts.
Provider<OrderWarrantyActionsController>
    orderWarrantyActionsProvider("orderWarrantyActions", [](Ref &ref) {
        return OrderWarrantyActionsController(&ref.container());
    });

} // namespace tavrik
