#include "features/warehouse/data/stock_repository.h"

#include "core/api/frappe_exception.h"
#include "core/api/http_client_providers.h"
#include "core/json/row_list.h"
#include "features/warehouse/data/warehouse_reply.h"

#include <QSet>

namespace tavrik {

namespace {

// The positions of the first `asked` items of a reply, in the server's order. A server may count
// its `limit` in items, sending every warehouse row of each: cutting at `asked` rows would lose
// items and warehouses. A server ignoring the limit still cannot fill the window with items
// nobody asked for. Tells the log when the reply held more.
QList<StockPosition> firstItemsAsked(QList<StockPosition> positions, qsizetype asked)
{
    QSet<QString> codes;
    QList<StockPosition> kept;
    for (const StockPosition &position : positions) {
        if (!codes.contains(position.itemCode)) {
            if (codes.size() == asked)
                continue;
            codes.insert(position.itemCode);
        }
        kept.append(position);
    }
    if (kept.size() < positions.size())
        reportRowsBeyondAsked("stock", positions.size(), kept.size());
    return kept;
}

// How far a reply went through the server's matches, in the server's count. Whether `limit` and
// `offset` count rows or items is the server's. An answer of more rows than asked counts items
// (every row of each item in one answer); any other is read as counting rows. The two readings
// agree while each item has one row; where they part (fewer items than asked, in as many rows) a
// server counting items has none past these, so the next page, asked for by rows, comes back
// empty or beyond its total.
qsizetype servedBy(const StockPage &page, qsizetype asked)
{
    const qsizetype rows = page.items.size() + page.unreadRows;
    if (rows <= asked)
        return rows;
    QSet<QString> codes;
    for (const StockPosition &position : page.items)
        codes.insert(position.itemCode);
    return codes.size();
}

} // namespace

StockRepository::StockRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<StockPage> StockRepository::fetchStock(std::optional<QString> search, int offset,
                                                   int pageSize) const
{
    MethodParams params{{"limit", pageSize}, {"offset", offset}};
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        params = params.with(QStringLiteral("search"), trimmed);
    const QJsonObject reply = co_await m_client.callMethod(stockPath, std::move(params));
    StockPage page = StockPage::fromJson(replyValue(reply));
    page.items = firstItemsAsked(std::move(page.items), pageSize);
    co_return page;
}

QCoro::Task<ListPage<StockItem>> StockRepository::fetchItems(int offset,
                                                             std::optional<QString> search) const
{
    QCoro::Task<StockPage> read = fetchStock(std::move(search), offset, listPageSize);
    const StockPage page = co_await std::move(read);
    ListPage<StockItem> items;
    QSet<QString> seen;
    for (const StockPosition &position : page.items) {
        if (seen.contains(position.itemCode))
            continue;
        seen.insert(position.itemCode);
        items.rows.append(StockItem{
            position.itemCode, position.itemName.value_or(position.itemCode), position.stockUom});
    }
    items.served = servedBy(page, listPageSize);
    if (page.totalSent)
        items.total = page.total;
    co_return items;
}

QCoro::Task<QList<StockPosition>> StockRepository::fetchPositionsOf(QString itemCode) const
{
    // The server's search also matches other letter case and longer codes ("M-1" finds "M-10"
    // … "M-150") and lists the matches in its own order, so this code's warehouses may lie on
    // any page: the totals are right only once the server has no more.
    QList<StockPosition> positions;
    int offset = 0;
    QList<StockPosition> previous;
    for (;;) {
        QCoro::Task<StockPage> read = fetchStock(itemCode, offset, detailPageSize);
        const StockPage page = co_await std::move(read);
        // A server that leaves the offset out answers the same page again.
        if (offset > 0 && page.items == previous)
            break;
        for (const StockPosition &position : page.items) {
            if (position.itemCode == itemCode)
                positions.append(position);
        }
        const qsizetype served = servedBy(page, detailPageSize);
        offset += int(served);
        if (served < detailPageSize || (page.totalSent && offset >= page.total))
            break;
        previous = page.items;
    }
    co_return positions;
}

QCoro::Task<QList<StockBalance>> StockRepository::fetchBalances(QString itemCode) const
{
    QCoro::Task<QList<StockPosition>> read = fetchPositionsOf(std::move(itemCode));
    const QList<StockPosition> positions = co_await std::move(read);
    QList<StockBalance> balances;
    for (const StockPosition &position : positions) {
        if (position.actualQty == 0 && position.projectedQty == 0)
            continue;
        balances.append(StockBalance{position.warehouse, position.actualQty, position.reservedQty,
                                     position.projectedQty});
    }
    co_return balances;
}

QCoro::Task<StockItemDetail> StockRepository::fetchDetail(QString itemCode) const
{
    QCoro::Task<QList<StockPosition>> read = fetchPositionsOf(itemCode);
    StockItemDetail detail;
    detail.itemCode = itemCode;
    detail.positions = co_await std::move(read);
    // The same English text in every interface language.
    if (detail.positions.isEmpty())
        throw NotFoundFailure(QStringLiteral("Stock item ") + itemCode +
                              QStringLiteral(" not found"));
    const StockPosition &first = detail.positions.first();
    detail.itemName = first.itemName.value_or(itemCode);
    detail.stockUom = first.stockUom;
    co_return detail;
}

Provider<StockRepository> stockRepositoryProvider("stockRepository", [](Ref &ref) {
    return StockRepository(ref.watch(frappeClientProvider));
});

AsyncProviderFamily<QList<StockBalance>, QString> stockBalancesProvider(
    "stockBalances",
    [](Ref ref, QString itemCode) -> QCoro::Task<QList<StockBalance>> {
        const StockRepository repository = ref.watch(stockRepositoryProvider);
        QCoro::Task<QList<StockBalance>> balances = repository.fetchBalances(std::move(itemCode));
        co_return co_await std::move(balances);
    },
    Lifetime::KeepAlive);

AsyncProviderFamily<StockItemDetail, QString> stockItemDetailProvider(
    "stockItemDetail",
    [](Ref ref, QString itemCode) -> QCoro::Task<StockItemDetail> {
        const StockRepository repository = ref.watch(stockRepositoryProvider);
        QCoro::Task<StockItemDetail> detail = repository.fetchDetail(std::move(itemCode));
        co_return co_await std::move(detail);
    },
    Lifetime::KeepAlive);

} // namespace tavrik
