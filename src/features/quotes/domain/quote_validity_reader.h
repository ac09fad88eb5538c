#pragma once

#include "features/quotes/domain/quote.h"

#include <QDateTime>
#include <QHash>

#include <array>
#include <optional>

namespace tavrik {

// The validity of many quotes read at one moment (see Quote::validityAt). Every conversion of
// a local time asks the C library for the zone again, and a list's thousands of quotes end on
// a few dozen days: the end of each date alone is worked out once per reader, and the moment
// is compared with it in milliseconds. A reader lives for one reading only, so a change of the
// local zone is seen by the next one.
class QuoteValidityReader
{
public:
    explicit QuoteValidityReader(const QDateTime &now);

    Quote::Validity of(const Quote &quote);

    // The first moment after now at which a quote read so far would read otherwise.
    std::optional<QDateTime> firstChange() const;

private:
    // A moment as milliseconds since the epoch; none for a QDateTime that is not valid, which
    // Qt orders before every valid one (as std::optional orders none).
    using Instant = std::optional<qint64>;

    struct Moment
    {
        QDateTime at;
        Instant instant;
    };

    // Where a validity ends and the moments at which its answers change, in order.
    struct End
    {
        Moment end;
        std::array<Moment, 3> changes;
    };

    static End endOf(const LooseDate &validTill);
    const End &endOfDate(const LooseDate &validTill);

    Instant m_now;
    QHash<qint64, End> m_endsOfDates;
    std::optional<Moment> m_firstChange;
};

} // namespace tavrik
