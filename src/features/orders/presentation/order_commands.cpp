/*
 * Builds the commands that OrderCommandAction runs for an order: starting production and creating
 * a delivery. Calling a built command reads the repository from the container at that moment, then
 * starts a coroutine that sends the order's name, waits for the reply and turns it into a
 * CommandOutcome. Neither coroutine catches anything, so a failure thrown while waiting reaches
 * the code that awaits the command.
 */
#include "features/orders/presentation/order_commands.h"

#include "core/state/container.h"
#include "features/production/data/production_command_repository.h"
#include "features/warehouse/data/receiving_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

namespace tavrik {

namespace {

// Free coroutines: everything they use is a parameter, copied into their own frame.
QCoro::Task<CommandOutcome> startProduction(std::shared_ptr<ProductionCommandRepository> repository,
                                            QString order,
                                            std::shared_ptr<const AppLocalizations> l10n)
{
    QCoro::Task<StartProductionResult> started = repository->start(order);
    const StartProductionResult result = co_await std::move(started);
    // Looked up from the texts passed in, so numbers and wording share one language even if the
    // user switches it while the command runs.
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n->localeName());
    co_return startProductionOutcome(result, order, *l10n, *formats);
}

QCoro::Task<CommandOutcome> createDelivery(std::shared_ptr<ReceivingRepository> repository,
                                           QString order,
                                           std::shared_ptr<const AppLocalizations> l10n)
{
    QCoro::Task<DeliveryResult> shipped = repository->ship(order);
    const DeliveryResult result = co_await std::move(shipped);
    co_return createDeliveryOutcome(result, *l10n);
}

} // namespace

OrderCommandAction::Command startProductionCommand(Container &container, QString order)
{
    // The container is held by reference and must outlive the command; the name is a copy.
    return [&container, order](std::shared_ptr<const AppLocalizations> l10n) {
        return startProduction(container.read(productionCommandRepositoryProvider), order,
                               std::move(l10n));
    };
}

OrderCommandAction::Command createDeliveryCommand(Container &container, QString order)
{
    return [&container, order](std::shared_ptr<const AppLocalizations> l10n) {
        return createDelivery(container.read(receivingRepositoryProvider), order, std::move(l10n));
    };
}

} // namespace tavrik
