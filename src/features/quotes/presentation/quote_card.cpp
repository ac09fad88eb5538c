#include "features/quotes/presentation/quote_card.h"

#include "core/design/theme/glyphs.h"
#include "features/quotes/presentation/quote_status_label.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

namespace tavrik {

QuoteCard QuoteCard::of(const Quote &quote, const QDateTime &now, const AppLocalizations &l10n)
{
    const std::shared_ptr<const DisplayFormats> formats = lookupDisplayFormats(l10n.localeName());
    EntityRow row;
    row.title = quote.title();
    row.subtitle = quote.name;
    const Quote::Validity validity = quote.validityAt(now);
    if (validity.expired) {
        row.statusLabel = l10n.quotesExpired();
        row.statusIntent = StatusIntent::neutral;
    } else {
        row.statusLabel = quoteStatusLabel(quote.status, l10n);
        row.statusIntent = quoteStatusIntent(quote.status);
    }
    row.statusPlacement = StatusPlacement::header;
    if (quote.grandTotal)
        row.meta.push_back(
            {glyph::requestQuote, formats->money(*quote.grandTotal, quote.currency)});
    if (quote.validTill) {
        const QString state =
            validity.expiresSoon ? l10n.quotesExpiresSoon() : l10n.quotesValidTill();
        row.meta.push_back(
            {glyph::accessTime,
             l10n.quotesValidity(state, formats->yearMonthDay(quote.validTill->at))});
    }
    return {quote, std::move(row), validity.nextChange};
}

AsyncValue<PagedList<QuoteCard>> quoteCards(const AsyncValue<PagedList<Quote>> &state,
                                            const QDateTime &now, const AppLocalizations &l10n)
{
    return pagedCards<QuoteCard>(
        state, [&](const Quote &quote) { return QuoteCard::of(quote, now, l10n); });
}

} // namespace tavrik
