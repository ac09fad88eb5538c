#pragma once

#include "core/state/async_value.h"
#include "features/warehouse/domain/stock_position.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// What an opened stock card shows under its divider: the thin bar while the balances load, the
// failure (icon, title and message as the error view words them, without a retry), or the
// balances themselves (none: "Not stocked anywhere").
struct StockBalancesLook
{
    enum class Phase { loading, failed, loaded };

    Phase phase = Phase::loading;
    QList<StockBalance> balances;
    char32_t errorIcon = 0;
    QString errorTitle;
    std::optional<QString> errorMessage; // only when it says more than the title

    static StockBalancesLook of(const AsyncValue<QList<StockBalance>> &state,
                                const AppLocalizations &l10n);

    friend bool operator==(const StockBalancesLook &, const StockBalancesLook &) = default;
};

// One row of the stock list as it is drawn now: the item, whether a click opens and closes it
// in place (the narrow layout, where the card has no tap action of its own), and, while open,
// its balances.
struct StockItemRow
{
    StockItem item;
    bool expandable = false;
    bool expanded = false;
    StockBalancesLook balances; // shown only while expanded

    // Every field counts (StockItem alone compares codes): a renamed item is drawn again.
    friend bool operator==(const StockItemRow &a, const StockItemRow &b)
    {
        return a.item.code == b.item.code && a.item.name == b.item.name &&
               a.item.uom == b.item.uom && a.expandable == b.expandable &&
               a.expanded == b.expanded && (!a.expanded || a.balances == b.balances);
    }
};

// The rows for the listed items: expandable or not, and the opened ones (by code) with their
// balances.
QList<StockItemRow> stockItemRows(const QList<StockItem> &items, bool expandable,
                                  const QHash<QString, StockBalancesLook> &opened);

} // namespace tavrik
