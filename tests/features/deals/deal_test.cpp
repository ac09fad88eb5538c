/*
 * Checks how a deal is built from loosely typed rows and how its numbers read once formatted. Each
 * table row goes through Deal::fromJson, and the display formats then turn the optional
 * probability and value into text, so a missing number stays apart from a zero. Further tests
 * cover the name, without which a row is refused, and the dates, where unreadable text gives no
 * date.
 */
#include "features/deals/domain/deal.h"

#include "core/json/format_failure.h"
#include "l10n/display_formats.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik::test::deal_test {

struct ReadCase
{
    const char *name;
    QJsonObject row;
    QString organization;
    QString status;
    // No value here means that the deal itself must hold none, which is not the same as "0%".
    std::optional<QString> probability; // as the page shows it
    std::optional<QString> value;
};

TEST(DealTest, ReadsLooseRows)
{
    const auto formats = lookupDisplayFormats(QStringLiteral("en"));
    // Where a row lacks an organisation, or has only spaces, a dash stands in for it, while a
    // missing status stays an empty string.
    const ReadCase cases[] = {
        {"probability rounds half away from zero",
         {{"name", "D1"}, {"organization", "Tavrik"}, {"status", "Won"}, {"probability", 62.5}},
         "Tavrik",
         "Won",
         "63%",
         std::nullopt},
        {"a probability of 0 is shown",
         {{"name", "D1"}, {"probability", 0}},
         "\u2014",
         "",
         "0%",
         std::nullopt},
        {"a value as text, in tenge without a currency",
         {{"name", "D1"}, {"deal_value", "12.5"}},
         "\u2014",
         "",
         std::nullopt,
         formats->money(12.5, std::nullopt)},
        {"a value in its own currency",
         {{"name", "D1"}, {"deal_value", 1500}, {"currency", "USD"}},
         "\u2014",
         "",
         std::nullopt,
         "$1,500.00"},
        {"an unparsable value is none",
         {{"name", "D1"}, {"deal_value", "twelve"}, {"probability", "high"}},
         "\u2014",
         "",
         std::nullopt,
         std::nullopt},
        {"a numeric status and organisation as text",
         {{"name", 42}, {"organization", 7}, {"status", 3}},
         "7",
         "3",
         std::nullopt,
         std::nullopt},
        {"blank organisation",
         {{"name", "D1"}, {"organization", "  "}},
         "\u2014",
         "",
         std::nullopt,
         std::nullopt},
    };
    for (const ReadCase &c : cases) {
        const Deal deal = Deal::fromJson(c.row);
        EXPECT_EQ(deal.organization, c.organization) << c.name;
        EXPECT_EQ(deal.status, c.status) << c.name;
        std::optional<QString> probability;
        // Tests for presence, not for a nonzero number, so 0 is formatted as "0%".
        if (deal.probability)
            probability = formats->percent(*deal.probability);
        EXPECT_EQ(probability, c.probability) << c.name;
        std::optional<QString> value;
        if (deal.dealValue)
            value = formats->money(*deal.dealValue, deal.currency);
        EXPECT_EQ(value, c.value) << c.name;
    }
    EXPECT_EQ(formats->money(12.5, std::nullopt), "₸12.50") << "tenge shows its tiyn";
    EXPECT_EQ(formats->money(12, std::nullopt), "₸12") << "whole tenge have no decimals";
    EXPECT_EQ(Deal::fromJson({{"name", 42}}).name, "42");
}

TEST(DealTest, ARowWithoutItsNameIsAFormatFailure)
{
    // A missing name and a null one must fail alike, with the same message.
    for (const QJsonObject &row :
         {QJsonObject{{"organization", "Tavrik"}}, QJsonObject{{"name", QJsonValue::Null}}}) {
        // Caught by hand so that the text can be compared as well as the type. ADD_FAILURE does
        // not end the test, so the second row is tried even if the first one is read.
        try {
            Deal::fromJson(row);
            ADD_FAILURE() << "read without a name";
        } catch (const FormatFailure &failure) {
            EXPECT_STREQ(failure.what(), "CRM Deal payload has no \"name\".");
        }
    }
}

TEST(DealTest, DatesAreReadFromTheirTextForm)
{
    const Deal deal = Deal::fromJson({{"name", "D1"},
                                      {"expected_closure_date", "2024-04-01"},
                                      {"modified", "2024-03-05 14:30:15.123456"}});
    // A date without a time becomes the start of that day in local time. Of the fraction .123456
    // only the milliseconds, 123, are kept.
    EXPECT_EQ(deal.expectedClosureDate, QDate(2024, 4, 1).startOfDay());
    EXPECT_EQ(deal.modified, QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 123)));
    EXPECT_EQ(Deal::fromJson({{"name", "D1"}, {"modified", "soon"}}).modified, std::nullopt);
}

} // namespace tavrik::test::deal_test
