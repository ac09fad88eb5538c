#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/deals/domain/deal.h"

namespace tavrik {

// The deal list, 20 deals a page. It follows the filter: a new stage or search starts again
// from the first page.
class DealsController : public PagedListController<Deal>
{
protected:
    QCoro::Task<ListPage<Deal>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run (leaving the list and coming back shows the pages loaded), rebuilt with the
// session.
extern NotifierProvider<DealsController> dealsControllerProvider;

} // namespace tavrik
