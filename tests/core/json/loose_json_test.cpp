/*
 * Checks the lenient readers that turn loosely typed JSON values into texts, numbers, flags and
 * dates. Nearly every test walks a table of JSON literals, turns each into a QJsonValue with
 * json() and compares the reader's answer with the expected one, where std::nullopt mostly means
 * that the value counts as absent. Undefined has no JSON spelling, so it is passed in directly.
 * The readers differ on purpose in trimming, in blank texts and in what they do with lists, and
 * the tables pin those differences.
 */
#include "core/json/loose_date.h"
#include "core/json/loose_json.h"

#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik::test::loose_json_test {

// The value as Qt's JSON reader gives it for that JSON text.
QJsonValue json(const char *text)
{
    // The brackets let a lone value such as 12 or null pass through QJsonDocument, which expects a
    // list or an object at the top.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray("[") + text + QByteArray("]"));
    // A misspelt literal in a table would leave an empty list, whose at(0) is Undefined, and so
    // would pass wherever absence is expected. This check reports it instead.
    EXPECT_TRUE(document.isArray()) << text;
    return document.array().at(0);
}

struct TextCase
{
    const char *json;
    std::optional<QString> expected;
};

TEST(LooseText, KeepsTrimmedNonBlankTextOnly)
{
    // Trimming applies to the decoded text: the \n inside the raw string is a JSON escape, so the
    // reader meets a real line break there. Markup is kept as it stands, and numbers and flags are
    // not turned into text.
    const TextCase cases[] = {
        {R"("Aigerim")", QStringLiteral("Aigerim")},
        {R"("  +7 701 555 \n")", QStringLiteral("+7 701 555")},
        {R"("50%")", QStringLiteral("50%")},
        {R"("<b>x</b>")", QStringLiteral("<b>x</b>")},
        {R"("")", std::nullopt},
        {R"("   ")", std::nullopt},
        {"null", std::nullopt},
        {"12", std::nullopt},
        {"true", std::nullopt},
        {"[\"a\"]", std::nullopt},
        {"{\"a\":1}", std::nullopt},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(looseText(json(c.json)), c.expected) << c.json;
    EXPECT_EQ(looseText(QJsonValue(QJsonValue::Undefined)), std::nullopt);
}

struct NumberCase
{
    const char *json;
    std::optional<double> expected;
};

TEST(LooseNumber, TakesNumbersAndStrictDecimalTexts)
{
    // A text needs at least one digit before any exponent: "-.5" and "5." are read, "." and "e5"
    // are not. Outer spaces and a plus sign are accepted; inner spaces, a decimal comma, hex
    // digits and names such as nan are refused, and so is 1e999, which overflows a double.
    const NumberCase cases[] = {
        {"1500", 1500.0},
        {"2.5", 2.5},
        {"-0.25", -0.25},
        {"1e2", 100.0},
        {R"("1250.5")", 1250.5},
        {R"("  42 ")", 42.0},
        {R"("+3")", 3.0},
        {R"("-.5")", -0.5},
        {R"("5.")", 5.0},
        {R"("1.5E3")", 1500.0},
        {R"("2e-1")", 0.2},
        {R"("nan")", std::nullopt},
        {R"("NaN")", std::nullopt},
        {R"("inf")", std::nullopt},
        {R"("-Infinity")", std::nullopt},
        {R"("1e999")", std::nullopt},
        {R"("0x1A")", std::nullopt},
        {R"("12,5")", std::nullopt},
        {R"("1 500")", std::nullopt},
        {R"("12abc")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("  ")", std::nullopt},
        {R"(".")", std::nullopt},
        {R"("e5")", std::nullopt},
        {R"("٣")", std::nullopt}, // Arabic-Indic three: not a decimal digit here
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const NumberCase &c : cases)
        EXPECT_EQ(looseNumber(json(c.json)), c.expected) << c.json;
}

// Shared by the whole-number and the truncating tests, whose tables differ in what a fraction
// gives.
struct WholeCase
{
    const char *json;
    std::optional<qint64> expected;
};

TEST(LooseWholeNumber, TakesWholeFiguresSentAsNumbersOrTexts)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a reader going through double
    // would return a number one lower.
    const WholeCase cases[] = {
        {"3", 3},
        {"3.0", 3}, // Qt's reader cannot tell it from 3
        {"1e2", 100},
        {"-7", -7},
        {"9007199254740993", 9007199254740993LL},
        {"3.5", std::nullopt},
        {"1e19", std::nullopt}, // beyond the 64-bit range: never cast
        {"-1e19", std::nullopt},
        {R"("42")", 42},
        {R"(" -42 ")", -42},
        {R"("+8")", 8},
        {R"("3.5")", std::nullopt},
        {R"("3.0")", 3}, // a figure sent as text reads as the number would
        {R"("1e2")", 100},
        {R"("99999999999999999999")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("x")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const WholeCase &c : cases)
        EXPECT_EQ(looseWholeNumber(json(c.json)), c.expected) << c.json;
}

TEST(LooseTruncatedInteger, TruncatesFiguresTowardZeroSentAsNumbersOrTexts)
{
    // Truncation drops the fraction instead of rounding down: -2.9 gives -2, where a floor would
    // give -3. The range still holds, so 1e19 is refused as a number and as a text.
    const WholeCase cases[] = {
        {"2", 2},
        {"2.9", 2},
        {"-2.9", -2},
        {"7.9", 7},
        {"1e19", std::nullopt},
        {R"("3")", 3},
        {R"(" 7 ")", 7},
        {R"("7.5")", 7},
        {R"("7.0")", 7},
        {R"("1e19")", std::nullopt},
        {R"("abc")", std::nullopt},
        {"false", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const WholeCase &c : cases)
        EXPECT_EQ(looseTruncatedInteger(json(c.json)), c.expected) << c.json;
}

TEST(LooseIdentifier, ConvertsNumbersAndKeepsTextsAsTheyStand)
{
    // Identifiers keep their outer spaces, unlike looseText(), and whatever is neither text nor
    // number gives an empty string, not std::nullopt.
    const std::pair<const char *, QString> cases[] = {
        {R"(" WO-1 ")", " WO-1 "},
        {"42", "42"},
        {"4.5", "4.5"},
        {"null", ""},
        {"true", ""},
        {"[]", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(looseIdentifier(json(text)), expected) << text;
    EXPECT_EQ(looseIdentifier(QJsonValue(QJsonValue::Undefined)), "");
}

struct FlagCase
{
    const char *json;
    bool expected;
};

TEST(LooseFlag, ReadsTheFrameworksCheckValues)
{
    // True takes a non-zero whole number, the JSON true or exactly the text "1". The text "true"
    // does not count, " 1" fails because nothing is trimmed, and 2.5 fails because it is not
    // whole.
    const FlagCase cases[] = {
        {"1", true},       {"2", true},        {"-1", true},     {"true", true},
        {R"("1")", true},  {"0", false},       {"false", false}, {R"("true")", false},
        {R"("0")", false}, {R"(" 1")", false}, {"2.5", false},   {"null", false},
        {"[1]", false},
    };
    for (const FlagCase &c : cases)
        EXPECT_EQ(looseFlag(json(c.json)), c.expected) << c.json;
    EXPECT_FALSE(looseFlag(QJsonValue(QJsonValue::Undefined)));
}

TEST(TextForm, GivesEveryValueAText)
{
    // Null, and Undefined below, both become the text "null", and a list becomes its compact JSON,
    // so this form cannot tell a null from the text "null".
    const std::pair<const char *, const char *> cases[] = {
        {R"("CRM-LEAD-0001")", "CRM-LEAD-0001"},
        {R"(" a ")", " a "},
        {"12", "12"},
        {"2.5", "2.5"},
        {"true", "true"},
        {"null", "null"},
        {"[1,\"a\"]", "[1,\"a\"]"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(textForm(json(text)), QString::fromUtf8(expected)) << text;
    EXPECT_EQ(textForm(QJsonValue(QJsonValue::Undefined)), QStringLiteral("null"));
}

struct TextFieldCase
{
    const char *json;
    std::optional<QString> scalar;  // scalarTextForm
    std::optional<QString> trimmed; // trimmedTextForm
    std::optional<QString> filled;  // filledTextForm
};

TEST(TextFieldForms, TextsNumbersAndFlagsOnlyNeverJson)
{
    // The blank text is the row that separates the three forms: scalar keeps both spaces, trimmed
    // gives an empty text, and filled gives nothing.
    const TextFieldCase cases[] = {
        {R"(" CAB-01 ")", QStringLiteral(" CAB-01 "), QStringLiteral("CAB-01"),
         QStringLiteral("CAB-01")},
        {R"("<b>x</b> &amp;")", QStringLiteral("<b>x</b> &amp;"), QStringLiteral("<b>x</b> &amp;"),
         QStringLiteral("<b>x</b> &amp;")},
        {R"("  ")", QStringLiteral("  "), QStringLiteral(""), std::nullopt},
        {"12", QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12")},
        {"2.5", QStringLiteral("2.5"), QStringLiteral("2.5"), QStringLiteral("2.5")},
        {"1e300", QStringLiteral("1e+300"), QStringLiteral("1e+300"), QStringLiteral("1e+300")},
        {"false", QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("false")},
        {"null", std::nullopt, std::nullopt, std::nullopt},
        {R"(["CAB-01"])", std::nullopt, std::nullopt, std::nullopt},
        {R"({"name":"Anna"})", std::nullopt, std::nullopt, std::nullopt},
        {"[]", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const TextFieldCase &c : cases) {
        EXPECT_EQ(scalarTextForm(json(c.json)), c.scalar) << c.json;
        EXPECT_EQ(trimmedTextForm(json(c.json)), c.trimmed) << c.json;
        EXPECT_EQ(filledTextForm(json(c.json)), c.filled) << c.json;
    }
    EXPECT_EQ(scalarTextForm(QJsonValue(QJsonValue::Undefined)), std::nullopt);
}

struct DateCase
{
    const char *text;
    std::optional<QDateTime> expected;
    // True for a text without a time; the expected moment is then local midnight, by the defaults
    // of local().
    bool dateOnly = false;
};

// Built in the time zone of the machine running the test, so a text without a zone is expected to
// mean local time wherever the test runs.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(LooseDate, ReadsTheFrameworksDateForms)
{
    // A text with an offset is expected in UTC: 01:30 at +0500 is 20:30 of the day before, and
    // 14:30 at -03 is 17:30. Fractions are kept to the millisecond, so .123456 gives 123 and .5
    // gives 500. Month and day need two digits, and hour 24 is refused.
    const DateCase cases[] = {
        {"2024-03-05", local(2024, 3, 5), true},
        {"  2024-03-05  ", local(2024, 3, 5), true},
        {"2024-03-05 14:30:15", local(2024, 3, 5, 14, 30, 15)},
        {"2024-03-05T14:30:15", local(2024, 3, 5, 14, 30, 15)},
        {"2024-03-05 14:30", local(2024, 3, 5, 14, 30)},
        {"2024-03-05 14:30:15.123456", local(2024, 3, 5, 14, 30, 15, 123)},
        {"2024-03-05 14:30:15.5", local(2024, 3, 5, 14, 30, 15, 500)},
        {"2024-03-05T14:30:15Z", utc(2024, 3, 5, 14, 30, 15)},
        {"2024-03-05T14:30:15.250Z", utc(2024, 3, 5, 14, 30, 15, 250)},
        {"2024-03-05T14:30:15+05:00", utc(2024, 3, 5, 9, 30, 15)},
        {"2024-03-05T01:30:00+0500", utc(2024, 3, 4, 20, 30)},
        {"2024-03-05T14:30:00-03", utc(2024, 3, 5, 17, 30)},
        {"2024-02-29", local(2024, 2, 29), true},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-03-05 24:00", std::nullopt},
        {"2024-03-05 14:60", std::nullopt},
        {"2024-03-05T14:30:15+25:00", std::nullopt},
        {"2024-03-05T", std::nullopt},
        {"2024-3-5", std::nullopt},
        {"05.03.2024", std::nullopt},
        {"T", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"null", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const DateCase &c : cases) {
        const std::optional<LooseDate> read = parseLooseDate(QString::fromUtf8(c.text));
        // Ends the test on a mismatch, since the checks below dereference both optionals.
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (!read)
            continue;
        EXPECT_EQ(read->at, *c.expected) << c.text;
        // Comparing two QDateTime values compares moments only, so a local and a UTC value for the
        // same moment would be equal. The time spec needs its own check.
        EXPECT_EQ(read->at.timeSpec(), c.expected->timeSpec()) << c.text;
        EXPECT_EQ(read->dateOnly, c.dateOnly) << c.text;
    }
}

TEST(LooseDate, TakesOnlyTexts)
{
    EXPECT_EQ(looseDateTime(json(R"("2024-03-05 10:00:00")")), local(2024, 3, 5, 10));
    // The digits would make a date in compact form, but a JSON number is not read as one.
    EXPECT_EQ(looseDate(json("20240305")), std::nullopt);
    EXPECT_EQ(looseDate(json("null")), std::nullopt);
    EXPECT_EQ(looseDate(json("true")), std::nullopt);
    EXPECT_EQ(looseDate(QJsonValue(QJsonValue::Undefined)), std::nullopt);
}

TEST(JsonTextForm, WritesEveryValueAsText)
{
    // Differs from textForm(), which writes a list as JSON and null as "null", and from
    // scalarTextForm(), which gives "1e+300" for 1e300. Outer spaces of a text are kept.
    const std::pair<QJsonValue, std::optional<QString>> cases[] = {
        {QStringLiteral(" text "), QStringLiteral(" text ")},
        {7, QStringLiteral("7")},
        {-2.5, QStringLiteral("-2.5")},
        {true, QStringLiteral("true")},
        // A list or a map is no text: never shown or sent back as its JSON.
        {QJsonArray{1, "a"}, std::nullopt},
        {QJsonObject{{"k", 1}}, std::nullopt},
        {QJsonValue(), std::nullopt},
        {QJsonValue(QJsonValue::Undefined), std::nullopt},
        // Whole numbers beyond qint64 are never converted to it: they read as absent.
        {1e19, std::nullopt},
        {-1e300, std::nullopt},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(jsonTextForm(value), expected);
}

} // namespace tavrik::test::loose_json_test
