#include "features/warehouse/application/warehouse_controller.h"

#include "features/warehouse/data/stock_repository.h"

namespace tavrik {

std::optional<QString> ItemSearchNotifier::build(Ref &ref)
{
    Q_UNUSED(ref);
    return std::nullopt;
}

void ItemSearchNotifier::set(const QString &value)
{
    setState(value.isEmpty() ? std::nullopt : std::optional(value));
}

NotifierProvider<ItemSearchNotifier> itemSearchProvider("itemSearch");

QCoro::Task<QList<StockItem>> WarehouseController::fetchPage(Ref ref, int offset, int limit)
{
    // The repository always asks for a page of 20 rows.
    Q_UNUSED(limit);
    const std::optional<QString> search = ref.watch(itemSearchProvider);
    const StockRepository repository = ref.watch(stockRepositoryProvider);
    QCoro::Task<QList<StockItem>> request = repository.fetchItems(offset, search);
    QList<StockItem> items = co_await std::move(request);
    co_return items;
}

NotifierProvider<WarehouseController> warehouseControllerProvider("warehouseController");

} // namespace tavrik
