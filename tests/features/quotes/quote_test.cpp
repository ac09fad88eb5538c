/*
 * Checks how a quote is read from JSON and what its card then shows: status chip, validity line,
 * total and title. The current time is passed in as an argument, so the results do not hang on the
 * day the tests run. Validity is counted in local time, so tests about clock changes set the zone
 * with LocalZone before they parse a quote or build a local time. The list of cards is checked
 * against cards built one at a time.
 */
#include "features/quotes/domain/quote.h"

#include "core/api/json_type_error.h"
#include "features/quotes/presentation/quote_card.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <time.h>

namespace tavrik {
namespace {

// Must stay above the two times below, which are built from it: constants in one file are
// initialised from top to bottom.
const QDate today(2024, 3, 12);
const QDateTime noon(today, QTime(12, 0));
const QDateTime midnight = today.startOfDay();

// Gives a bare date, so dateIn(7) is "2024-03-19" and negative days lie in the past. Cases that
// need a time of day append it to the text.
QString dateIn(int days)
{
    return today.addDays(days).toString(Qt::ISODate);
}

// The status is the name as the server sends it, while the chip is what the card makes of it: an
// "Open" quote past its validity is expected to show "Expired".
struct ExpiryCase
{
    const char *name;
    QDateTime now;
    QString validTill;
    const char *status;
    QString chip;     // the card's chip
    QString validity; // how the validity line begins
};

TEST(QuoteTest, ExpiryWithTheClock)
{
    // A bare date is valid until the next day starts, and "soon" means less than 8 days are left.
    // From noon on the 12th, 7 days ahead ends at midnight on the 20th, 7.5 days away, so it is
    // soon; 8 days ahead leaves 8.5. From midnight, 7 days ahead leaves exactly 8 days, which is
    // not soon yet. Ordered and Lost quotes keep their chip and never read as expiring.
    const ExpiryCase cases[] = {
        {"the last day is not expired", noon, dateIn(0), "Open", "Open", "Expires soon"},
        {"its last minute", QDateTime(today, QTime(23, 59, 59)), dateIn(0), "Open", "Open",
         "Expires soon"},
        {"at noon, 7 days ahead", noon, dateIn(7), "Open", "Open", "Expires soon"},
        {"at noon, 8 days ahead", noon, dateIn(8), "Open", "Open", "Valid till"},
        {"at midnight, 7 days ahead", midnight, dateIn(7), "Open", "Open", "Valid till"},
        {"at midnight, 6 days ahead", midnight, dateIn(6), "Open", "Open", "Expires soon"},
        {"yesterday", noon, dateIn(-1), "Open", "Expired", "Valid till"},
        {"yesterday, from midnight", midnight, dateIn(-1), "Replied", "Expired", "Valid till"},
        {"a terminal status keeps its chip", noon, dateIn(-1), "Ordered", "Ordered", "Valid till"},
        {"lost", noon, dateIn(2), "Lost", "Lost", "Valid till"},
        {"expired by its status", noon, dateIn(30), "Expired", "Expired", "Valid till"},
        {"a time is kept: an hour ago", noon, dateIn(0) + " 11:00:00", "Open", "Expired",
         "Valid till"},
        {"a time is kept: in an hour", noon, dateIn(0) + " 13:00:00", "Open", "Open",
         "Expires soon"},
        {"a time is kept: eight days less a minute", noon, dateIn(8) + " 11:59:00", "Open", "Open",
         "Expires soon"},
    };
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    for (const ExpiryCase &c : cases) {
        const Quote quote =
            Quote::fromJson({{"name", "Q1"}, {"status", c.status}, {"valid_till", c.validTill}});
        const QuoteCard card = QuoteCard::of(quote, c.now, *l10n);
        EXPECT_EQ(card.row().statusLabel, c.chip) << c.name;
        // The rows carry no total, so the validity line is the sole entry. The assert also guards
        // the index used below.
        ASSERT_EQ(card.row().meta.size(), 1u) << c.name;
        EXPECT_TRUE(card.row().meta[0].label.startsWith(c.validity + ": "))
            << c.name << ": " << card.row().meta[0].label.toStdString();
        // The two states exclude each other, also for statuses that ignore the date.
        EXPECT_FALSE(quote.isExpiredAt(c.now) && quote.expiresSoon(c.now)) << c.name;
    }
    const Quote expired =
        Quote::fromJson({{"name", "Q1"}, {"status", "Open"}, {"valid_till", dateIn(-1)}});
    EXPECT_EQ(QuoteCard::of(expired, noon, *l10n).row().statusIntent, StatusIntent::neutral);
}

// The local zone of the C library, and with it Qt's local time, for one scope.
class LocalZone
{
public:
    // Both members are filled before the body overwrites the variable. Whether TZ was set is kept
    // separately, because its value alone does not tell unset from empty.
    explicit LocalZone(const char *rule)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_before(qgetenv("TZ"))
    {
        qputenv("TZ", rule);
        // The C library may keep using the zone it has already read until tzset() is called. The
        // change holds for the whole process, so no other thread should work with local time
        // during the scope.
        tzset();
    }
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would restore the old zone a second time, possibly in the middle of another scope.
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    bool m_had;
    QByteArray m_before;
};

// Central Europe: clocks forward at 02:00 on the last Sunday of March, back at 03:00 on the
// last Sunday of October.
const char *const centralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// Clocks forward at midnight on the first Sunday of September: that day starts at 01:00.
const char *const midnightSkipped = "<-04>4<-03>,M9.1.6/24,M4.1.6/24";

// The text must end in Z, otherwise it would be read as local time. Milliseconds are optional, and
// a malformed text gives an invalid QDateTime.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

// nextChange is the next moment at which either flag flips. A stated time is still valid at its
// exact instant but no longer "soon", so such a quote has neither flag for that one millisecond
// and then expires.
struct ZoneCase
{
    const char *name;
    const char *zone;
    const char *validTill;
    const char *now; // UTC
    bool expired;
    bool expiresSoon;
    const char *nextChange; // UTC; null: none
    const char *shownDate;
};

// Days are not 24 hours long across a change of the clocks, and midnight may not exist: the
// validity is still counted in real time from the start of the next local day.
TEST(QuoteTest, ValidityHoldsWhereTheClocksChange)
{
    // In the first case 3 April ends at midnight summer time, 22:00Z. Eight times 24 hours earlier
    // is 22:00Z on 26 March, which is 23:00 by the winter clock, and the quote is soon from a
    // millisecond after that. The 27th of October runs from 22:00Z on the 26th to 23:00Z, 25
    // hours. In the last zone the clocks jump at 24:00 on 7 September 2024, so the next day starts
    // at 01:00 local time, 04:00Z.
    const ZoneCase cases[] = {
        {"the 8 days of expiring soon start at 23:00 local time when they span the spring change",
         centralEurope, "2024-04-03", "2024-03-26T22:30:00Z", false, true, "2024-04-03T22:00:00Z",
         "Apr 3, 2024"},
        {"a millisecond earlier it is not yet near", centralEurope, "2024-04-03",
         "2024-03-26T22:00:00Z", false, false, "2024-03-26T22:00:00.001Z", "Apr 3, 2024"},
        {"the 25-hour day of the autumn change lasts to its own midnight", centralEurope,
         "2024-10-27", "2024-10-27T22:30:00Z", false, true, "2024-10-27T23:00:00Z", "Oct 27, 2024"},
        {"and is over at it", centralEurope, "2024-10-27", "2024-10-27T23:00:00Z", true, false,
         nullptr, "Oct 27, 2024"},
        {"a date alone has expired at the next midnight", centralEurope, "2024-03-12",
         "2024-03-12T23:00:00Z", true, false, nullptr, "Mar 12, 2024"},
        {"a time at that midnight has not, until a millisecond later", centralEurope,
         "2024-03-13 00:00:00", "2024-03-12T23:00:00Z", false, false, "2024-03-12T23:00:00.001Z",
         "Mar 13, 2024"},
        // The day before in UTC, shown just before: a text kept by that day must not be reused.
        {"a date alone on the day before", centralEurope, "2024-03-30", "2024-03-30T12:00:00Z",
         false, true, "2024-03-30T23:00:00Z", "Mar 30, 2024"},
        {"a time sent in UTC is shown on its local day", centralEurope, "2024-03-30T23:30:00Z",
         "2024-03-30T12:00:00Z", false, true, "2024-03-30T23:30:00Z", "Mar 31, 2024"},
        {"a day before a skipped midnight ends at 01:00", midnightSkipped, "2024-09-07",
         "2024-09-08T03:59:59.999Z", false, true, "2024-09-08T04:00:00Z", "Sep 7, 2024"},
        {"and has expired then", midnightSkipped, "2024-09-07", "2024-09-08T04:00:00Z", true, false,
         nullptr, "Sep 7, 2024"},
    };
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    for (const ZoneCase &c : cases) {
        // Has to come before the quote is parsed, since a text without Z is read in the local
        // zone. The old zone returns at the end of each pass, so cases cannot affect one another.
        const LocalZone zone(c.zone);
        const Quote quote =
            Quote::fromJson({{"name", "Q1"}, {"status", "Open"}, {"valid_till", c.validTill}});
        const QDateTime now = utc(c.now);
        // Catches a mistyped time in the table, which would otherwise look like a wrong validity.
        ASSERT_TRUE(now.isValid()) << c.name;
        const Quote::Validity validity = quote.validityAt(now);
        EXPECT_EQ(validity.expired, c.expired) << c.name;
        EXPECT_EQ(validity.expiresSoon, c.expiresSoon) << c.name;
        // An expired quote has no next change: expiry is final.
        const std::optional<QDateTime> expected =
            c.nextChange ? std::optional(utc(c.nextChange)) : std::nullopt;
        // QDateTime compares moments, so a UTC expectation may equal a result held in local time.
        EXPECT_EQ(validity.nextChange, expected)
            << c.name << ": "
            << validity.nextChange.value_or(QDateTime()).toString(Qt::ISODateWithMs).toStdString();
        const QuoteCard card = QuoteCard::of(quote, now, *l10n);
        // The card names the last valid day, not the moment validity ends: a quote till 3 April
        // ends at 00:00 on the 4th but must show "Apr 3, 2024".
        EXPECT_TRUE(card.row().meta[0].label.endsWith(QLatin1String(": ") + c.shownDate))
            << c.name << ": " << card.row().meta[0].label.toStdString();
    }
}

// Quotes ending on the same day in different forms, read in one list: each card reads as it
// does alone.
TEST(QuoteTest, AListReadsEachQuoteAsItsOwn)
{
    const LocalZone zone(centralEurope);
    // Built anew once the zone is set, because the shared noon was made at start-up in the
    // machine's own zone.
    const QDateTime now(today, QTime(12, 0));
    // Several ends share a day but not a state. At 12:00 local time, 11:30Z is 12:30 and still
    // valid, while 10:30Z is 11:30 and over. On the 20th the bare date is 8.5 days away, but 11:59
    // is a minute short of 8 days and so is soon. Work shared between cards by day alone would mix
    // these up.
    const char *const ends[] = {"2024-03-12",           "2024-03-12 11:00:00",
                                "2024-03-12 13:00:00",  "2024-03-12T11:30:00Z",
                                "2024-03-12T10:30:00Z", "2024-03-05",
                                "2024-03-20",           "2024-03-20 11:59:00"};
    QList<Quote> quotes;
    for (const char *end : ends)
        quotes.append(Quote::fromJson(
            {{"name", QString::fromLatin1(end)}, {"status", "Open"}, {"valid_till", end}}));
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    const auto cards =
        quoteCards(AsyncValue<PagedList<Quote>>::data({quotes, false, false}), now, l10n);
    // Stops the test on a missing card, before the loop indexes by the number of quotes.
    ASSERT_EQ(cards.valueOrNull()->items.size(), quotes.size());
    for (qsizetype i = 0; i < quotes.size(); ++i) {
        const QuoteCard &inList = cards.valueOrNull()->items.at(i);
        const QuoteCard alone = QuoteCard::of(quotes.at(i), now, *l10n);
        EXPECT_EQ(inList.row(), alone.row()) << ends[i];
        // The moment of the next change must match too, or a card could look right now and be
        // refreshed at the wrong time.
        EXPECT_EQ(inList.changesAt(), alone.changesAt()) << ends[i];
    }
}

struct TitleCase
{
    QJsonObject row;
    QString title;
};

TEST(QuoteTest, TitleFallsBackToThePartyThenTheNumber)
{
    // A customer name of blanks counts as missing, and one that is not text is skipped without an
    // error. With no party either, the quote's number becomes the title, and the subtitle repeats
    // it.
    const TitleCase cases[] = {
        {{{"name", "Q1"}, {"customer_name", "Dana"}, {"party_name", "CUST-1"}}, "Dana"},
        {{{"name", "Q1"}, {"customer_name", "  "}, {"party_name", "CUST-1"}}, "CUST-1"},
        {{{"name", "Q1"}, {"customer_name", 5}}, "Q1"},
    };
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    for (const TitleCase &c : cases) {
        const QuoteCard card = QuoteCard::of(Quote::fromJson(c.row), noon, *l10n);
        EXPECT_EQ(card.row().title, c.title);
        EXPECT_EQ(card.row().subtitle, "Q1");
    }
}

// Loose reading has a limit: a missing or unknown status falls back to draft, but a status that is
// not text throws.
TEST(QuoteTest, StatusAndTotalAreReadLoosely)
{
    EXPECT_EQ(Quote::fromJson({{"name", "Q"}, {"status", "Partially Ordered"}}).status,
              QuoteStatus::partiallyOrdered);
    EXPECT_EQ(Quote::fromJson({{"name", "Q"}, {"status", "open"}}).status, QuoteStatus::draft)
        << "names match exactly";
    EXPECT_EQ(Quote::fromJson({{"name", "Q"}}).status, QuoteStatus::draft);
    EXPECT_THROW(Quote::fromJson({{"name", "Q"}, {"status", 3}}), JsonTypeError);

    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    const Quote text = Quote::fromJson({{"name", "Q"}, {"grand_total", "1250.5"}});
    ASSERT_EQ(QuoteCard::of(text, noon, *l10n).row().meta.size(), 1u);
    // The expected text comes from the app's own formatter, so this checks that the string was
    // read as 1250.5, not how money looks. The dollar case below spells its text out.
    EXPECT_EQ(QuoteCard::of(text, noon, *l10n).row().meta[0].label,
              lookupDisplayFormats("en")->money(1250.5, std::nullopt));
    // A total that is no number leaves the line out instead of showing zero. With no validity
    // either, the card has no entries at all.
    const Quote odd = Quote::fromJson({{"name", "Q"}, {"grand_total", "a lot"}});
    EXPECT_TRUE(QuoteCard::of(odd, noon, *l10n).row().meta.empty());
    const Quote dollars =
        Quote::fromJson({{"name", "Q"}, {"grand_total", 99}, {"currency", "USD"}});
    EXPECT_EQ(QuoteCard::of(dollars, noon, *l10n).row().meta[0].label, "$99.00");
}

} // namespace
} // namespace tavrik
