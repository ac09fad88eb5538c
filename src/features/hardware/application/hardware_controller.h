#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/hardware/domain/hardware_item.h"

namespace tavrik {

// The hardware list, 20 items a page. It follows the filter: any change starts again from the
// first page.
class HardwareController : public PagedListController<HardwareItem>
{
protected:
    QCoro::Task<ListPage<HardwareItem>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run (coming back shows the pages loaded), rebuilt with the session.
extern NotifierProvider<HardwareController> hardwareControllerProvider;

} // namespace tavrik
