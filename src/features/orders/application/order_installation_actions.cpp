/*
 * Loads an order's installation for display and runs the two commands that change it. A command
 * goes from the controller through runSectionCommand() to the repository; the answer is held back
 * until orderInstallationProvider(order) has been read again, which runs loadInstallation(). The
 * controller holds no repository and no order, so the order comes with each call.
 */
#include "features/orders/application/order_installation_actions.h"

#include "core/state/state.h"
#include "features/orders/application/order_section_action.h"
#include "features/orders/data/order_installation_repository.h"

namespace tavrik {

namespace {

QCoro::Task<OrderInstallation> loadInstallation(Ref ref, QString order)
{
    const OrderInstallationRepository repository = ref.watch(orderInstallationRepositoryProvider);
    QCoro::Task<OrderInstallation> request = repository.fetchInstallation(std::move(order));
    co_return co_await std::move(request);
}

} // namespace

AsyncProviderFamily<OrderInstallation, QString>
    orderInstallationProvider("orderInstallation", &loadInstallation, Lifetime::AutoDispose);

// The container is held through a QPointer: once it is destroyed the pointer reads null, and a
// command started then fails with ProviderDisposed.
OrderInstallationActionsController::OrderInstallationActionsController(Container *container)
    : m_container(container)
{
}

QCoro::Task<QJsonObject> OrderInstallationActionsController::schedule(QString installOn,
                                                                      QString installer,
                                                                      QString order) const
{
    // Date before installer, whereas the design's assign() takes the person before the date. All
    // three are QString, so a swap would still compile.
    return runSectionCommand(
        m_container, &orderInstallationRepositoryProvider,
        [installOn, installer, order](const OrderInstallationRepository &repository) {
            return repository.scheduleInstallation(installOn, installer, order);
        },
        orderInstallationProvider(order));
}

QCoro::Task<QJsonObject> OrderInstallationActionsController::complete(std::optional<QString> notes,
                                                                      QString order) const
{
    return runSectionCommand(
        m_container, &orderInstallationRepositoryProvider,
        [notes, order](const OrderInstallationRepository &repository) {
            return repository.completeInstallation(notes, order);
        },
        orderInstallationProvider(order));
}

Provider<OrderInstallationActionsController>
    orderInstallationActionsProvider("orderInstallationActions", [](Ref &ref) {
        return OrderInstallationActionsController(&ref.container());
    });

} // namespace tavrik
