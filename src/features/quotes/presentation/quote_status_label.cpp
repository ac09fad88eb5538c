/*
 * Picks the display language's text for a quotation's state by asking the given AppLocalizations,
 * and keeps no copy: QuoteCardMaker caches the chips it needs, while the filter sheet asks anew
 * each time it opens.
 */
#include "features/quotes/presentation/quote_status_label.h"

namespace tavrik {

QString quoteStatusLabel(QuoteStatus status, const AppLocalizations &l10n)
{
    switch (status) {
    case QuoteStatus::draft:
        return l10n.quotesStatusDraft();
    case QuoteStatus::open:
        return l10n.quotesStatusOpen();
    case QuoteStatus::replied:
        return l10n.quotesStatusReplied();
    case QuoteStatus::partiallyOrdered:
        return l10n.quotesStatusPartiallyOrdered();
    case QuoteStatus::ordered:
        return l10n.quotesStatusOrdered();
    case QuoteStatus::lost:
        return l10n.quotesStatusLost();
    case QuoteStatus::cancelled:
        return l10n.quotesStatusCancelled();
    case QuoteStatus::expired:
        // Expired shares the final return, which also gives the function a result after the
        // switch.
        break;
    }
    return l10n.quotesStatusExpired();
}

} // namespace tavrik
