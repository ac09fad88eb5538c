/*
 * Checks with tables of values how JSON values and doubles become whole numbers or finite figures,
 * and which of them are refused. The first table goes through Qt's JSON parser, so it covers what
 * a text turns into; the later tests hand in ready doubles and QJsonValue objects, which reach
 * values JSON text cannot write, such as NaN. A refusal is std::nullopt, kept apart from a real 0.
 */
#include "core/json/json_numbers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>
#include <utility>

using namespace tavrik;

namespace {

struct IntegerCase
{
    const char *json; // one JSON value
    std::optional<qint64> expected;
};

class JsonInteger : public ::testing::TestWithParam<IntegerCase>
{
};

} // namespace

TEST_P(JsonInteger, ReadsWholeNumbersInRangeAndNothingElse)
{
    // QJsonDocument expects a list or an object at the top, so the lone value is wrapped in
    // brackets and taken out again as the first element.
    const QByteArray text = QByteArray("[") + GetParam().json + "]";
    const QJsonValue value = QJsonDocument::fromJson(text).array().first();
    EXPECT_EQ(jsonInteger(value), GetParam().expected) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonInteger,
    ::testing::Values(IntegerCase{"7", 7}, IntegerCase{"-3", -3}, IntegerCase{"2.0", 2},
                      IntegerCase{"1e18", 1000000000000000000},
                      IntegerCase{"9223372036854775807", std::numeric_limits<qint64>::max()},
                      IntegerCase{"-9223372036854775808", std::numeric_limits<qint64>::min()},
                      IntegerCase{"9.223372036854775808e18", std::nullopt},
                      IntegerCase{"1e19", std::nullopt}, IntegerCase{"-1e19", std::nullopt},
                      IntegerCase{"1e308", std::nullopt}, IntegerCase{"2.5", std::nullopt},
                      IntegerCase{"\"7\"", std::nullopt}, IntegerCase{"null", std::nullopt},
                      IntegerCase{"true", std::nullopt}));

TEST(WholeNumberOf, KeepsTheRangeOfQint64)
{
    // -2^63 is exactly a double and is the smallest qint64. 2^63 is a double too, but the largest
    // qint64 is one less and rounds up to 2^63 when made a double, so a check against double(max)
    // with <= would let it through to an overflowing cast.
    EXPECT_EQ(wholeNumberOf(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(wholeNumberOf(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(wholeNumberOf(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(wholeNumberOf(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(wholeNumberOf(-0.0), 0);
}

TEST(JsonFigure, ATextWritingANumberReadsAsThatNumber)
{
    struct Case
    {
        QJsonValue value;
        std::optional<double> number;
        // Expected only for a figure without a fraction that fits qint64: 7.9 has a number but no
        // whole.
        std::optional<qint64> whole;
    };
    const Case cases[] = {
        {7.9, 7.9, std::nullopt},
        {QStringLiteral("7.0"), 7.0, 7},
        {QStringLiteral(" 7 "), 7.0, 7},
        {QStringLiteral("-2.5e3"), -2500.0, -2500},
        {QStringLiteral("7.9"), 7.9, std::nullopt},
        // Digits are read as an integer: no digit lost to a double.
        {QStringLiteral("9007199254740993"), 9007199254740992.0, 9007199254740993LL},
        // Beyond 64 bits a figure has no whole number to convert to.
        {QStringLiteral("1e19"), 1e19, std::nullopt},
        {QStringLiteral("99999999999999999999"), 1e20, std::nullopt},
        {QStringLiteral("nan"), std::nullopt, std::nullopt},
        {QStringLiteral("inf"), std::nullopt, std::nullopt},
        {QStringLiteral("1e999"), std::nullopt, std::nullopt},
        {QStringLiteral("12,5"), std::nullopt, std::nullopt},
        {QStringLiteral("7 шт"), std::nullopt, std::nullopt},
        {QStringLiteral(""), std::nullopt, std::nullopt},
        {true, std::nullopt, std::nullopt},
        {QJsonValue(), std::nullopt, std::nullopt},
        {QJsonArray{7}, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<JsonFigure> figure = jsonFigure(c.value);
        const QString shown = c.value.toVariant().toString();
        // Stops the test on a mismatch, because the checks below dereference both optionals.
        ASSERT_EQ(figure.has_value(), c.number.has_value()) << shown.toStdString();
        if (!figure)
            continue;
        EXPECT_EQ(figure->number, *c.number) << shown.toStdString();
        EXPECT_EQ(figure->whole, c.whole) << shown.toStdString();
    }
}
