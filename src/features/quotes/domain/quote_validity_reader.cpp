#include "features/quotes/domain/quote_validity_reader.h"

namespace tavrik {

namespace {

constexpr qint64 validityDayMs = 24LL * 60 * 60 * 1000;

std::optional<qint64> instantOf(const QDateTime &at)
{
    if (!at.isValid())
        return std::nullopt;
    return at.toMSecsSinceEpoch();
}

} // namespace

QuoteValidityReader::QuoteValidityReader(const QDateTime &now)
    : m_now(instantOf(now))
{
}

QuoteValidityReader::End QuoteValidityReader::endOf(const LooseDate &validTill)
{
    // A date alone lasts through the end of that local day: it ends at the next local midnight
    // (the start of the next day, later where a zone change skips midnight).
    const QDateTime end =
        validTill.dateOnly ? validTill.at.date().addDays(1).startOfDay() : validTill.at;
    // Expiring soon from 8 days (of 24 hours) before the end less a millisecond, no longer at
    // the end; expired at the end (a date alone) or just past it.
    const std::array<QDateTime, 3> changes{end.addMSecs(1 - 8 * validityDayMs), end,
                                           validTill.dateOnly ? end : end.addMSecs(1)};
    End result{{end, instantOf(end)}, {}};
    for (std::size_t i = 0; i < changes.size(); ++i)
        result.changes[i] = {changes[i], instantOf(changes[i])};
    return result;
}

const QuoteValidityReader::End &QuoteValidityReader::endOfDate(const LooseDate &validTill)
{
    const qint64 day = validTill.at.date().toJulianDay();
    auto found = m_endsOfDates.find(day);
    if (found == m_endsOfDates.end())
        found = m_endsOfDates.insert(day, endOf(validTill));
    return *found;
}

Quote::Validity QuoteValidityReader::of(const Quote &quote)
{
    if (!quote.validTill || isTerminal(quote.status))
        return {};
    // A moment with a time is worked out for each quote: its end is its own.
    const End timed = quote.validTill->dateOnly ? End{} : endOf(*quote.validTill);
    const End &end = quote.validTill->dateOnly ? endOfDate(*quote.validTill) : timed;
    const Instant &endsAt = end.end.instant;
    Quote::Validity validity;
    validity.expired = quote.validTill->dateOnly ? m_now >= endsAt : m_now > endsAt;
    // As QDateTime::msecsTo: nothing between moments either of which is not valid.
    const qint64 ahead = m_now && endsAt ? *endsAt - *m_now : 0;
    validity.expiresSoon = endsAt > m_now && ahead / validityDayMs < 8;
    for (const Moment &change : end.changes) {
        if (change.instant > m_now) {
            validity.nextChange = change.at;
            if (!m_firstChange || change.instant < m_firstChange->instant)
                m_firstChange = change;
            break;
        }
    }
    return validity;
}

std::optional<QDateTime> QuoteValidityReader::firstChange() const
{
    if (!m_firstChange)
        return std::nullopt;
    return m_firstChange->at;
}

} // namespace tavrik
