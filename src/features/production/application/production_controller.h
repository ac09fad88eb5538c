#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/pagination/status_search_filter.h"
#include "core/state/notifier_provider.h"
#include "features/production/domain/production_filter.h"
#include "features/production/domain/work_order.h"

namespace tavrik {

// The filter of the production list, kept for the whole run.
using ProductionFilterNotifier = StatusSearchFilterNotifier<ProductionFilter>;

extern NotifierProvider<ProductionFilterNotifier> productionFilterProvider;

// The production list, 20 work orders a page, in the server's order. It follows the filter and
// the session: either change starts again from the first page.
class ProductionController : public PagedListController<WorkOrder>
{
protected:
    QCoro::Task<ListPage<WorkOrder>> fetchPage(Ref ref, int offset, int limit) override;
};

// Kept for the run (leaving the list and coming back shows the pages loaded).
extern NotifierProvider<ProductionController> productionControllerProvider;

} // namespace tavrik
