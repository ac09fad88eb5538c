/*
 * Turns the async state of an item's balances into the look its card draws, and pairs the listed
 * items with the looks of the opened ones. Both functions only build values from their arguments,
 * so two results can be compared to tell whether a row has changed.
 */
#include "features/warehouse/presentation/stock_item_row.h"

#include "core/design/states/error_view.h"

namespace tavrik {

StockBalancesLook StockBalancesLook::of(const AsyncValue<QList<StockBalance>> &state,
                                        const AppLocalizations &l10n)
{
    StockBalancesLook look;
    // Tested first: a state that reports loading shows the bar, whatever else it holds.
    if (state.isLoading())
        return look;
    if (state.hasError()) {
        const CenteredMessage::Content failure = ErrorView::describe(l10n, state.error());
        look.phase = Phase::failed;
        look.errorIcon = failure.icon;
        look.errorTitle = failure.title;
        if (failure.message && *failure.message != failure.title)
            look.errorMessage = failure.message;
        return look;
    }
    if (const QList<StockBalance> *balances = state.valueOrNull()) {
        look.phase = Phase::loaded;
        look.balances = *balances;
    }
    return look;
}

QList<StockItemRow> stockItemRows(const QList<StockItem> &items, bool expandable,
                                  const QHash<QString, StockBalancesLook> &opened)
{
    QList<StockItemRow> rows;
    rows.reserve(items.size());
    for (const StockItem &item : items) {
        StockItemRow row{item, expandable, false, {}};
        if (expandable && !opened.isEmpty()) {
            // The hash holds opened items only, so finding the code is what makes a row expanded,
            // even while its look is still loading.
            const auto found = opened.constFind(item.code);
            if (found != opened.constEnd()) {
                row.expanded = true;
                row.balances = *found;
            }
        }
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace tavrik
