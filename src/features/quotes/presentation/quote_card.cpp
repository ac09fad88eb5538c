#include "features/quotes/presentation/quote_card.h"

#include "features/quotes/presentation/quote_card_maker.h"

namespace tavrik {

QuoteCard QuoteCard::of(const Quote &quote, const QDateTime &now, const AppLocalizations &l10n)
{
    return QuoteCardMaker(now, l10n)(quote);
}

AsyncValue<PagedList<QuoteCard>> quoteCards(const AsyncValue<PagedList<Quote>> &state,
                                            const QDateTime &now, const AppLocalizations &l10n)
{
    QuoteCardMaker makeCard(now, l10n);
    return pagedCards<QuoteCard>(state, [&](const Quote &quote) { return makeCard(quote); });
}

} // namespace tavrik
