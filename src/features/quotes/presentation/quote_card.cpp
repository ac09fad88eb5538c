/*
 * Holds a quote, its validity and its maker in one block that copies of a card share, and writes
 * the painted row into that block on demand. quoteCards gives a whole list one maker, so its cards
 * share cached ends and texts; QuoteCard::of makes a maker for a single card.
 */
#include "features/quotes/presentation/quote_card.h"

#include "features/quotes/presentation/quote_card_maker.h"
#include "l10n/app_localizations.h"

namespace tavrik {

QuoteCard::QuoteCard(const Quote &quote, const Quote::Validity &validity,
                     std::shared_ptr<QuoteCardMaker> maker)
    : m_shared(std::make_shared<const Shared>(Shared{quote, validity, std::move(maker), {}}))
{
}

QuoteCard QuoteCard::of(const Quote &quote, const QDateTime &now, const AppLocalizations &l10n)
{
    // The texts are only borrowed: the row is written before they could go.
    const auto maker = QuoteCardMaker::make(
        now, std::shared_ptr<const AppLocalizations>(std::shared_ptr<void>(), &l10n));
    QuoteCard card = (*maker)(quote);
    // Fills the shared row while l10n is still alive; later calls of row() return it without
    // asking the maker.
    card.row();
    return card;
}

const EntityRow &QuoteCard::row() const
{
    // The block is const but row is mutable, so a row written through one copy serves the others.
    if (!m_shared->row)
        m_shared->row = m_shared->maker->rowOf(m_shared->quote, m_shared->validity);
    return *m_shared->row;
}

bool operator==(const QuoteCard &a, const QuoteCard &b)
{
    if (a.m_shared == b.m_shared)
        return true;
    const auto &x = *a.m_shared;
    const auto &y = *b.m_shared;
    // Quote's own == compares names only, hence sameContent. nextChange is left out because it is
    // not shown.
    return x.quote.sameContent(y.quote) && x.validity.expired == y.validity.expired &&
           x.validity.expiresSoon == y.validity.expiresSoon && x.maker->speaksAs(*y.maker);
}

AsyncValue<PagedList<QuoteCard>> quoteCards(const AsyncValue<PagedList<Quote>> &state,
                                            const QDateTime &now,
                                            std::shared_ptr<const AppLocalizations> l10n)
{
    const auto makeCard = QuoteCardMaker::make(now, std::move(l10n));
    return pagedCards<QuoteCard>(state, [&](const Quote &quote) { return (*makeCard)(quote); });
}

} // namespace tavrik
