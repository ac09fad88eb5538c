#pragma once

#include "core/api/frappe_client.h"
#include "core/pagination/list_page.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/warehouse/domain/stock_position.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

namespace tavrik {

// Every read of stock positions: the stock list, a list card's balances, an item's detail and
// the global search. One server query underneath; keeps nothing between calls.
class StockRepository
{
public:
    static inline const QString stockPath =
        QStringLiteral("tavrik_manufacturing.api.queries.stock");
    static constexpr int listPageSize = 20;
    // The rows of one request for an item's positions, read on until the server has them all.
    static constexpr int detailPageSize = 50;

    explicit StockRepository(FrappeClient client);

    // A page of positions: the rows of at most `pageSize` items. The search goes out trimmed, and
    // not at all when blank.
    QCoro::Task<StockPage> fetchStock(std::optional<QString> search = std::nullopt, int offset = 0,
                                      int pageSize = 50) const;
    // One page of the stock list from `offset` in the server's count: an item per code, in the
    // order of its first position in this reply (20 asked for), and how far the reply went.
    QCoro::Task<ListPage<StockItem>> fetchItems(int offset, std::optional<QString> search) const;
    // The warehouses holding or expecting the item of exactly this code, read as the detail is
    // (both actual and projected at 0 are left out).
    QCoro::Task<QList<StockBalance>> fetchBalances(QString itemCode) const;
    // Every position of exactly this code, the search's matches read page after page until the
    // server has no more; NotFoundFailure when there is none.
    QCoro::Task<StockItemDetail> fetchDetail(QString itemCode) const;

    friend bool operator==(const StockRepository &, const StockRepository &) = default;

private:
    // Every position of exactly this code: the search's matches read page after page until the
    // server has no more.
    QCoro::Task<QList<StockPosition>> fetchPositionsOf(QString itemCode) const;

    FrappeClient m_client;
};

// Rebuilt with the session's client.
extern Provider<StockRepository> stockRepositoryProvider;
// The balances of one item code, read once per code and session.
extern AsyncProviderFamily<QList<StockBalance>, QString> stockBalancesProvider;
// The detail of one item code, kept until invalidated or the session changes.
extern AsyncProviderFamily<StockItemDetail, QString> stockItemDetailProvider;

} // namespace tavrik
