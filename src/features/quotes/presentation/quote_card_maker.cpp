/*
 * Makes cards in two steps: the call operator reads a quote's validity at once, and rowOf turns
 * quote and validity into texts when the card asks. Each card holds a shared pointer to its maker,
 * so the caches for chips and validity lines last as long as a card might need them. The language
 * and the moment are fixed at construction; another of either needs a new maker.
 */
#include "features/quotes/presentation/quote_card_maker.h"

#include "core/design/theme/glyphs.h"
#include "features/quotes/presentation/quote_status_label.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

namespace tavrik {

// Members are initialised in the order they are declared, so m_l10n must stay ahead of
// m_localeName, and that ahead of m_formats. The texts must not be null.
QuoteCardMaker::QuoteCardMaker(const QDateTime &now, std::shared_ptr<const AppLocalizations> l10n)
    : m_validity(now)
    , m_l10n(std::move(l10n))
    , m_localeName(m_l10n->localeName())
    , m_formats(lookupDisplayFormats(m_localeName))
{
}

std::shared_ptr<QuoteCardMaker> QuoteCardMaker::make(const QDateTime &now,
                                                     std::shared_ptr<const AppLocalizations> l10n)
{
    // The constructor is private, out of reach of std::make_shared. The maker must be owned by a
    // shared_ptr, since operator() calls shared_from_this.
    return std::shared_ptr<QuoteCardMaker>(new QuoteCardMaker(now, std::move(l10n)));
}

QuoteCard QuoteCardMaker::operator()(const Quote &quote)
{
    return QuoteCard(quote, m_validity.of(quote), shared_from_this());
}

bool QuoteCardMaker::speaksAs(const QuoteCardMaker &other) const
{
    // The texts are compared by address only and the names are the maker's own copies, so neither
    // side's texts are read.
    return m_l10n == other.m_l10n || m_localeName == other.m_localeName;
}

EntityRow QuoteCardMaker::rowOf(const Quote &quote, const Quote::Validity &validity)
{
    EntityRow row;
    row.title = quote.title();
    row.subtitle = quote.name;
    // The date outranks the stored status: an open quote past its end gets the expired chip in the
    // neutral colour.
    if (validity.expired) {
        if (!m_expiredLabel)
            m_expiredLabel = m_l10n->quotesExpired();
        row.statusLabel = *m_expiredLabel;
        row.statusIntent = StatusIntent::neutral;
    } else {
        row.statusLabel = statusLabel(quote.status);
        row.statusIntent = quoteStatusIntent(quote.status);
    }
    row.statusPlacement = StatusPlacement::header;
    if (quote.grandTotal)
        row.meta.push_back(
            {glyph::requestQuote, m_formats->money(*quote.grandTotal, quote.currency)});
    if (quote.validTill)
        row.meta.push_back(
            {glyph::accessTime, validityLine(validity.expiresSoon, quote.validTill->at)});
    return row;
}

const QString &QuoteCardMaker::statusLabel(QuoteStatus status)
{
    // The enum value is the index: draft is 0 and expired 7, the last of 8 places.
    std::optional<QString> &label = m_statusLabels[static_cast<std::size_t>(status)];
    if (!label)
        label = quoteStatusLabel(status, *m_l10n);
    return *label;
}

const QString &QuoteCardMaker::validityLine(bool expiresSoon, const QDateTime &validTill)
{
    const QString date = m_formats->yearMonthDay(validTill);
    QHash<QString, QString> &lines = m_validityLines[expiresSoon ? 0 : 1];
    auto found = lines.find(date);
    if (found == lines.end()) {
        const QString state = expiresSoon ? m_l10n->quotesExpiresSoon() : m_l10n->quotesValidTill();
        found = lines.insert(date, m_l10n->quotesValidity(state, date));
    }
    // The reference holds only until the next insert into this hash, so it must be copied before
    // another line is asked for.
    return *found;
}

} // namespace tavrik
