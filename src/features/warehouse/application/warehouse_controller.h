#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/warehouse/domain/stock_position.h"

#include <optional>

namespace tavrik {

// The search of the stock list as typed (blanks kept), or none; kept for the whole run.
class ItemSearchNotifier : public Notifier<std::optional<QString>>
{
public:
    std::optional<QString> build(Ref &ref) override;

    // Keeps the text unchanged; an empty text is no search.
    void set(const QString &value);
};

extern NotifierProvider<ItemSearchNotifier> itemSearchProvider;

// The stock list, one entry per item code, 20 asked for a page. It follows the search and the
// session: either change starts again from the first page. An item whose warehouse rows the
// server spreads over two pages is listed once, where it first came.
class WarehouseController : public PagedListController<StockItem>
{
protected:
    QCoro::Task<ListPage<StockItem>> fetchPage(Ref ref, int offset, int limit) override;
    bool sameRecord(const StockItem &a, const StockItem &b) const override;
};

// Kept for the run (leaving the tab and coming back shows the pages loaded).
extern NotifierProvider<WarehouseController> warehouseControllerProvider;

} // namespace tavrik
