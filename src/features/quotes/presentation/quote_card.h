#pragma once

#include "core/design/lists/entity_row_painter.h"
#include "core/pagination/paged_cards.h"
#include "features/quotes/domain/quote.h"

#include <QDateTime>

namespace tavrik {

class AppLocalizations;

// A quote as the list paints it, read at one moment: the customer (else the party, else the
// number) as title, the number below, the state's chip ("Expired" once the validity has run
// out), the grand total and the validity ("Expires soon" or "Valid till", then the date). It
// opens nothing.
struct QuoteCard
{
    Quote quote;
    EntityRow row;
    // When the card would first read otherwise as the clock runs on; none: never.
    std::optional<QDateTime> changesAt;

    static QuoteCard of(const Quote &quote, const QDateTime &now, const AppLocalizations &l10n);

    friend bool operator==(const QuoteCard &a, const QuoteCard &b)
    {
        return a.quote.name == b.quote.name && a.row == b.row;
    }
};

AsyncValue<PagedList<QuoteCard>> quoteCards(const AsyncValue<PagedList<Quote>> &state,
                                            const QDateTime &now, const AppLocalizations &l10n);

} // namespace tavrik
