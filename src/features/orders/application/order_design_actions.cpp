/*
 * Loads an order's design through the watched repository and sends the design commands through the
 * container. Each controller method wraps one repository call in a lambda and hands it to
 * runSectionCommand() together with orderDesignProvider(order), the member that is read again
 * afterwards. That links the two halves: a command does not write the loaded value itself, it has
 * loadDesign() run anew.
 */
#include "features/orders/application/order_design_actions.h"

#include "core/state/state.h"
#include "features/orders/application/order_section_action.h"
#include "features/orders/data/order_design_repository.h"

namespace tavrik {

namespace {

QCoro::Task<OrderDesign> loadDesign(Ref ref, QString order)
{
    // Watched, so a rebuilt repository makes the design load again. The local copy has to outlive
    // the await, since fetchDesign() is a member coroutine that works on it.
    const OrderDesignRepository repository = ref.watch(orderDesignRepositoryProvider);
    QCoro::Task<OrderDesign> request = repository.fetchDesign(std::move(order));
    co_return co_await std::move(request);
}

} // namespace

AsyncProviderFamily<OrderDesign, QString> orderDesignProvider("orderDesign", &loadDesign,
                                                              Lifetime::AutoDispose);

OrderDesignActionsController::OrderDesignActionsController(Container *container)
    : m_container(container)
{
}

QCoro::Task<QJsonObject> OrderDesignActionsController::assign(QString designer, QString dueOn,
                                                              QString order) const
{
    // Captured by value: assign() is not a coroutine, so its parameters end when it returns, while
    // the lambda stays in the command's frame.
    return runSectionCommand(
        m_container, &orderDesignRepositoryProvider,
        [designer, dueOn, order](const OrderDesignRepository &repository) {
            return repository.assignDesign(designer, dueOn, order);
        },
        orderDesignProvider(order));
}

QCoro::Task<QJsonObject> OrderDesignActionsController::deliver(QString order) const
{
    return runSectionCommand(
        m_container, &orderDesignRepositoryProvider,
        [order](const OrderDesignRepository &repository) {
            return repository.deliverDesign(order);
        },
        orderDesignProvider(order));
}

QCoro::Task<OrderDesignAttachment>
OrderDesignActionsController::attachFile(QString fileName, QString link, QString order) const
{
    return runSectionCommand(
        m_container, &orderDesignRepositoryProvider,
        [fileName, link, order](const OrderDesignRepository &repository) {
            return repository.attachFile(fileName, link, order);
        },
        orderDesignProvider(order));
}

Provider<OrderDesignActionsController> orderDesignActionsProvider(
    "orderDesignActions", [](Ref &ref) { return OrderDesignActionsController(&ref.container()); });

} // namespace tavrik
