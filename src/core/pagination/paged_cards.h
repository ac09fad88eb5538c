#pragma once

#include "core/pagination/paged_list.h"
#include "core/state/async_value.h"

#include <utility>

namespace tavrik {

// A list's state with each row made into what the screen shows (a card, formatted once when the
// rows, the catalogue or the language arrive): loading and failures as they are, a failure with
// the cards of the rows read before it.
template<typename Card, typename Row, typename MakeCard>
AsyncValue<PagedList<Card>> pagedCards(const AsyncValue<PagedList<Row>> &state, MakeCard makeCard)
{
    using Cards = AsyncValue<PagedList<Card>>;
    if (state.isLoading())
        return Cards::loading();
    const PagedList<Row> *rows = state.valueOrNull();
    if (!rows)
        return state.hasError() ? Cards::error(state.error()) : Cards::loading();
    QList<Card> cards;
    cards.reserve(rows->items.size());
    for (const Row &row : rows->items)
        cards.append(makeCard(row));
    PagedList<Card> list{std::move(cards), rows->hasMore, rows->isLoadingMore};
    if (state.hasError())
        return Cards::error(state.error(), std::move(list));
    return Cards::data(std::move(list));
}

} // namespace tavrik
