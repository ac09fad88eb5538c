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
// each quote). A list repeats its chips and its validity lines (a few dozen dates, each
// expiring soon or not) thousands of times: each is written once per maker.
class QuoteCardMaker
{
public:
    QuoteCardMaker(const QDateTime &now, const AppLocalizations &l10n);

    QuoteCard operator()(const Quote &quote);

    // The first moment after now at which a card made so far would read otherwise.
    std::optional<QDateTime> firstChange() const { return m_validity.firstChange(); }

private:
    const QString &statusLabel(QuoteStatus status);
    const QString &validityLine(bool expiresSoon, const QDateTime &validTill);

    QuoteValidityReader m_validity;
    const AppLocalizations &m_l10n;
    std::shared_ptr<const DisplayFormats> m_formats;
    // Each state's chip, as it is first needed.
    std::array<std::optional<QString>, allQuoteStatuses.size()> m_statusLabels;
    std::optional<QString> m_expiredLabel;
    // By the date as shown, for a validity ending soon (the first) or not yet near.
    std::array<QHash<QString, QString>, 2> m_validityLines;
};

} // namespace tavrik
