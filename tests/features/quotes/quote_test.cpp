#include "features/quotes/domain/quote.h"

#include "core/api/json_type_error.h"
#include "features/quotes/presentation/quote_card.h"
#include "l10n/display_formats.h"
#include "l10n/lookup_app_localizations.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

const QDate today(2024, 3, 12);
const QDateTime noon(today, QTime(12, 0));
const QDateTime midnight = today.startOfDay();

QString dateIn(int days)
{
    return today.addDays(days).toString(Qt::ISODate);
}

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
        EXPECT_EQ(card.row.statusLabel, c.chip) << c.name;
        ASSERT_EQ(card.row.meta.size(), 1u) << c.name;
        EXPECT_TRUE(card.row.meta[0].label.startsWith(c.validity + ": "))
            << c.name << ": " << card.row.meta[0].label.toStdString();
        EXPECT_FALSE(quote.isExpiredAt(c.now) && quote.expiresSoon(c.now)) << c.name;
    }
    const Quote expired =
        Quote::fromJson({{"name", "Q1"}, {"status", "Open"}, {"valid_till", dateIn(-1)}});
    EXPECT_EQ(QuoteCard::of(expired, noon, *l10n).row.statusIntent, StatusIntent::neutral);
}

struct TitleCase
{
    QJsonObject row;
    QString title;
};

TEST(QuoteTest, TitleFallsBackToThePartyThenTheNumber)
{
    const TitleCase cases[] = {
        {{{"name", "Q1"}, {"customer_name", "Dana"}, {"party_name", "CUST-1"}}, "Dana"},
        {{{"name", "Q1"}, {"customer_name", "  "}, {"party_name", "CUST-1"}}, "CUST-1"},
        {{{"name", "Q1"}, {"customer_name", 5}}, "Q1"},
    };
    const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
    for (const TitleCase &c : cases) {
        const QuoteCard card = QuoteCard::of(Quote::fromJson(c.row), noon, *l10n);
        EXPECT_EQ(card.row.title, c.title);
        EXPECT_EQ(card.row.subtitle, "Q1");
    }
}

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
    ASSERT_EQ(QuoteCard::of(text, noon, *l10n).row.meta.size(), 1u);
    EXPECT_EQ(QuoteCard::of(text, noon, *l10n).row.meta[0].label,
              lookupDisplayFormats("en")->money(1250.5, std::nullopt));
    const Quote odd = Quote::fromJson({{"name", "Q"}, {"grand_total", "a lot"}});
    EXPECT_TRUE(QuoteCard::of(odd, noon, *l10n).row.meta.empty());
    const Quote dollars =
        Quote::fromJson({{"name", "Q"}, {"grand_total", 99}, {"currency", "USD"}});
    EXPECT_EQ(QuoteCard::of(dollars, noon, *l10n).row.meta[0].label, "$99.00");
}

} // namespace
} // namespace tavrik
