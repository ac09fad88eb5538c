#pragma once

#include "core/design/lists/entity_row_painter.h"
#include "core/pagination/paged_cards.h"
#include "features/quotes/domain/quote.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class QuoteCardMaker;

// A quote as the list paints it, read at one moment: the customer (else the party, else the
// number) as title, the number below, the state's chip ("Expired" once the validity has run
// out), the grand total and the validity ("Expires soon" or "Valid till", then the date). It
// opens nothing. A card is made at once; its row is written when it is first needed (a list of
// thousands writes the rows the user comes near), and copies share the quote and the row.
class QuoteCard
{
public:
    QuoteCard(const Quote &quote, const Quote::Validity &validity,
              std::shared_ptr<QuoteCardMaker> maker);

    // One card, its row written at once.
    static QuoteCard of(const Quote &quote, const QDateTime &now, const AppLocalizations &l10n);

    const Quote &quote() const { return m_shared->quote; }
    const EntityRow &row() const;
    // When the card would first read otherwise as the clock runs on; none: never.
    const std::optional<QDateTime> &changesAt() const { return m_shared->validity.nextChange; }

    // Cards that read the same: the same quote, as expired or expiring, in the same language.
    friend bool operator==(const QuoteCard &a, const QuoteCard &b);

private:
    struct Shared
    {
        Quote quote;
        Quote::Validity validity;
        std::shared_ptr<QuoteCardMaker> maker;
        mutable std::optional<EntityRow> row;
    };

    std::shared_ptr<const Shared> m_shared;
};

// The rows' cards, each row written when it is first needed, in that language.
AsyncValue<PagedList<QuoteCard>> quoteCards(const AsyncValue<PagedList<Quote>> &state,
                                            const QDateTime &now,
                                            std::shared_ptr<const AppLocalizations> l10n);

} // namespace tavrik
