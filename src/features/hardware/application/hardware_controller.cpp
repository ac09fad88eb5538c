/*
 * Loads one page of hardware for the filter in force and hands it on in the form the paged list
 * works with. Watching both the filter and the repository ties the list to them, so a change in
 * either starts it over.
 */
#include "features/hardware/application/hardware_controller.h"

#include "features/hardware/application/hardware_filter_notifier.h"
#include "features/hardware/data/hardware_repository.h"

namespace tavrik {

QCoro::Task<ListPage<HardwareItem>> HardwareController::fetchPage(Ref ref, int offset, int limit)
{
    // The repository always asks for its own page size, which is the controller's.
    Q_UNUSED(limit);
    const HardwareFilter filter = ref.watch(hardwareFilterProvider);
    const HardwareRepository repository = ref.watch(hardwareRepositoryProvider);
    // A choice not made stays empty and does not narrow the request.
    std::optional<QString> type;
    if (filter.hardwareType)
        type = wireOf(*filter.hardwareType);
    std::optional<QString> overlay;
    if (filter.overlay)
        overlay = wireOf(*filter.overlay);
    auto page = repository.fetchHardware(type, offset, overlay, filter.query);
    ListPage<HardwareItem> loaded = co_await std::move(page);
    co_return pagedOnByFullPages(std::move(loaded));
}

NotifierProvider<HardwareController> hardwareControllerProvider("hardwareController");

} // namespace tavrik
