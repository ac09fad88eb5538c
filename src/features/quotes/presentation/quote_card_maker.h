#pragma once

#include "features/quotes/domain/quote_validity_reader.h"
#include "features/quotes/presentation/quote_card.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// Makes the cards of one list state read at one moment in one language (QuoteCard::of for
// each quote), and later writes each card's row when it is first needed; the cards keep their
// maker. A list repeats its chips and its validity lines (a few dozen dates, each expiring soon
// or not) thousands of times: each is written once per maker.
class QuoteCardMaker : public std::enable_shared_from_this<QuoteCardMaker>
{
public:
    static std::shared_ptr<QuoteCardMaker> make(const QDateTime &now,
                                                std::shared_ptr<const AppLocalizations> l10n);

    // The quote's card, read at the maker's moment; its row is not written yet.
    QuoteCard operator()(const Quote &quote);
    // The row of a card this maker made.
    EntityRow rowOf(const Quote &quote, const Quote::Validity &validity);
    // Whether the rows it writes are in the same language as the other's.
    bool speaksAs(const QuoteCardMaker &other) const;

    // The first moment after now at which a card made so far would read otherwise.
    std::optional<QDateTime> firstChange() const { return m_validity.firstChange(); }

private:
    QuoteCardMaker(const QDateTime &now, std::shared_ptr<const AppLocalizations> l10n);

    const QString &statusLabel(QuoteStatus status);
    const QString &validityLine(bool expiresSoon, const QDateTime &validTill);

    QuoteValidityReader m_validity;
    std::shared_ptr<const AppLocalizations> m_l10n;
    // Kept apart: a maker of a single card (QuoteCard::of) only borrows its texts, and its card
    // is still compared after they have gone.
    QString m_localeName;
    std::shared_ptr<const DisplayFormats> m_formats;
    // Each state's chip, as it is first needed.
    std::array<std::optional<QString>, allQuoteStatuses.size()> m_statusLabels;
    std::optional<QString> m_expiredLabel;
    // By the date as shown, for a validity ending soon (the first) or not yet near.
    std::array<QHash<QString, QString>, 2> m_validityLines;
};

} // namespace tavrik
