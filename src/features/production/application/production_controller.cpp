/*
 * Supplies the pages of the production list by combining the current filter with the work order
 * repository.
 */
#include "features/production/application/production_controller.h"

#include "features/production/data/work_order_repository.h"

namespace tavrik {

NotifierProvider<ProductionFilterNotifier> productionFilterProvider("productionFilter");

QCoro::Task<ListPage<WorkOrder>> ProductionController::fetchPage(Ref ref, int offset, int limit)
{
    // Always pages of 20, whatever the list asks for.
    Q_UNUSED(limit);
    // Both are watched before the first suspension, so a new filter or repository makes the list
    // load again. The local copy of the repository stays alive during the wait.
    const ProductionFilter filter = ref.watch(productionFilterProvider);
    const WorkOrderRepository repository = ref.watch(workOrderRepositoryProvider);
    QCoro::Task<ListPage<WorkOrder>> request =
        repository.fetchPage(pageSize, filter.search, offset, filter.status);
    ListPage<WorkOrder> page = co_await std::move(request);
    co_return page;
}

NotifierProvider<ProductionController> productionControllerProvider("productionController");

} // namespace tavrik
