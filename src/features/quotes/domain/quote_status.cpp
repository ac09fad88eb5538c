/*
 * Translates a quotation's state into the server's text, a chip colour and whether its validity
 * still counts, and translates the server's text back. The way back has no table of its own: it
 * tries quoteStatusWire on the entries of allQuoteStatuses, so a new state must join that array as
 * well as the switches. The switches have no default, which lets the compiler warn about a state
 * without a case.
 */
#include "features/quotes/domain/quote_status.h"

namespace tavrik {

QString quoteStatusWire(QuoteStatus status)
{
    switch (status) {
    case QuoteStatus::draft:
        return QStringLiteral("Draft");
    case QuoteStatus::open:
        return QStringLiteral("Open");
    case QuoteStatus::replied:
        return QStringLiteral("Replied");
    case QuoteStatus::partiallyOrdered:
        return QStringLiteral("Partially Ordered");
    case QuoteStatus::ordered:
        return QStringLiteral("Ordered");
    case QuoteStatus::lost:
        return QStringLiteral("Lost");
    case QuoteStatus::cancelled:
        return QStringLiteral("Cancelled");
    case QuoteStatus::expired:
        break;
    }
    return QStringLiteral("Expired");
}

StatusIntent quoteStatusIntent(QuoteStatus status)
{
    switch (status) {
    case QuoteStatus::open:
    case QuoteStatus::replied:
        return StatusIntent::info;
    case QuoteStatus::partiallyOrdered:
        return StatusIntent::warning;
    case QuoteStatus::ordered:
        return StatusIntent::success;
    case QuoteStatus::lost:
        return StatusIntent::danger;
    case QuoteStatus::draft:
    case QuoteStatus::cancelled:
    case QuoteStatus::expired:
        break;
    }
    return StatusIntent::neutral;
}

QuoteStatus quoteStatusFromWire(const std::optional<QString> &wire)
{
    if (wire) {
        for (QuoteStatus status : allQuoteStatuses) {
            // Case counts: "open" equals none of the names and ends as draft.
            if (quoteStatusWire(status) == *wire)
                return status;
        }
    }
    return QuoteStatus::draft;
}

bool isTerminal(QuoteStatus status)
{
    // A partially ordered quote is not terminal, so its date can still expire it.
    return status == QuoteStatus::ordered || status == QuoteStatus::lost ||
           status == QuoteStatus::cancelled || status == QuoteStatus::expired;
}

} // namespace tavrik
