/*
 * Supplies the stock list with its pages and its search text. ItemSearchNotifier holds the search,
 * and fetchPage() watches it and passes it to the repository with the offset.
 */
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
    // Clearing the field goes back to no search, the same state build() starts with.
    setState(value.isEmpty() ? std::nullopt : std::optional(value));
}

NotifierProvider<ItemSearchNotifier> itemSearchProvider("itemSearch");

QCoro::Task<ListPage<StockItem>> WarehouseController::fetchPage(Ref ref, int offset, int limit)
{
    // The repository always asks for a page of 20.
    Q_UNUSED(limit);
    // Watched rather than read once, so a changed search makes the list load again.
    const std::optional<QString> search = ref.watch(itemSearchProvider);
    const StockRepository repository = ref.watch(stockRepositoryProvider);
    QCoro::Task<ListPage<StockItem>> request = repository.fetchItems(offset, search);
    ListPage<StockItem> items = co_await std::move(request);
    co_return items;
}

bool WarehouseController::sameRecord(const StockItem &a, const StockItem &b) const
{
    // The code alone identifies an item; differing quantities do not make it another record.
    return a.code == b.code;
}

NotifierProvider<WarehouseController> warehouseControllerProvider("warehouseController");

} // namespace tavrik
