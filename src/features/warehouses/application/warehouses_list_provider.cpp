/*
 * Feeds the warehouse list to its watchers: the reader takes the repository through a watch, then
 * awaits one listing call, and a failure passes through as its exception.
 */
#include "features/warehouses/application/warehouses_list_provider.h"

#include "features/warehouses/data/warehouses_repository.h"

namespace tavrik {

namespace {

QCoro::Task<QList<WarehouseEntry>> readWarehouses(Ref ref)
{
    // The copy lives in the coroutine's frame, so the object whose method is suspended stays alive
    // until the fetch ends.
    const WarehousesRepository repository = ref.watch(warehousesRepositoryProvider);
    co_return co_await repository.fetchWarehouses();
}

} // namespace

AsyncProvider<QList<WarehouseEntry>> warehousesListProvider("warehousesList", readWarehouses,
                                                            Lifetime::AutoDispose);

} // namespace tavrik
