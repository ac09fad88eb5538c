#pragma once

#include "core/pagination/paged_list.h"
#include "core/state/async_value.h"

#include <utility>

namespace tavrik {

// A list's state with each row made into what the screen shows (a card, formatted once when the
// rows, the catalogue or the language arrive): loading and failures as they are, a refresh or a
// failure with the cards of the rows read before it.
template<typename Card, typename Row, typename MakeCard>
AsyncValue<PagedList<Card>> pagedCards(const AsyncValue<PagedList<Row>> &state, MakeCard makeCard)
{
    return state.shownAs([&](const PagedList<Row> &rows) {
        QList<Card> cards;
        cards.reserve(rows.items.size());
        for (const Row &row : rows.items)
            cards.append(makeCard(row));
        return PagedList<Card>{std::move(cards), rows.hasMore, rows.isLoadingMore};
    });
}

} // namespace tavrik
