#pragma once

#include "core/pagination/paged_list.h"
#include "core/state/async_value.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavrik {

// The cards of a paged list kept between its states, so that a state costs what it changed,
// not what the list holds: a row whose content is the same as before (sameContent) keeps the
// card made for it, found at its place or else by its document name; only new and changed rows
// are made into cards. A state that holds the very rows of the last one hands out the very same
// cards, so the list sees at once that nothing changed. The cards depend on inputs besides the
// row (the language, the catalogue, the moment): when those change the screen calls forget().
template<typename Row, typename Card> class KeptCards
{
public:
    // The next state's cards are all made anew.
    void forget()
    {
        m_rows = {};
        m_cards = {};
    }

    // A list's state with each row made into its card: loading and failures as they are, a
    // refresh or a failure with the cards of the rows read before it.
    template<typename MakeCard>
    AsyncValue<PagedList<Card>> of(const AsyncValue<PagedList<Row>> &state, MakeCard makeCard)
    {
        return state.shownAs([&](const PagedList<Row> &list) {
            follow(list.items, makeCard);
            return PagedList<Card>{m_cards, list.hasMore, list.isLoadingMore};
        });
    }

private:
    template<typename MakeCard> void follow(const QList<Row> &rows, MakeCard &makeCard)
    {
        if (rows.constData() == m_rows.constData() && rows.size() == m_rows.size())
            return;
        QList<Card> cards;
        cards.reserve(rows.size());
        // Built only when a row is not at its old place (a row removed or moved).
        std::optional<QHash<QString, qsizetype>> placeOf;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Row &row = rows.at(i);
            if (i < m_rows.size() && row.sameContent(m_rows.at(i))) {
                cards.append(m_cards.at(i));
                continue;
            }
            if (i >= m_rows.size() && !placeOf) {
                // Every row before is at its old place, so this one is new (a page appended):
                // no row held is looked up for it.
                cards.append(makeCard(row));
                continue;
            }
            if (!placeOf) {
                placeOf.emplace();
                placeOf->reserve(m_rows.size());
                for (qsizetype j = 0; j < m_rows.size(); ++j)
                    placeOf->insert(m_rows.at(j).name, j);
            }
            const auto found = placeOf->constFind(row.name);
            if (found != placeOf->cend() && row.sameContent(m_rows.at(*found)))
                cards.append(m_cards.at(*found));
            else
                cards.append(makeCard(row));
        }
        m_rows = rows;
        m_cards = std::move(cards);
    }

    QList<Row> m_rows;
    QList<Card> m_cards;
};

} // namespace tavrik
