/*
 * Checks the turning of doubles into whole numbers, and the difference, sum and text of figures.
 * Values that do not fit qint64 give an empty optional instead of a number, and figureText shows
 * such an empty value as a dash.
 */
#include "l10n/whole_figure.h"

#include "print_qstring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavrik;

namespace {

// This is 2^63 - 1, which no double can hold; cast to double it becomes 2^63, one past the range.
constexpr qint64 most = std::numeric_limits<qint64>::max();
constexpr qint64 least = std::numeric_limits<qint64>::min();

struct FigureCase
{
    const char *what;
    double value;
    // Empty when the value must be refused. The two roundings differ only on fractions: -2.5 gives
    // -2 here and -3 below.
    std::optional<qint64> towardZero;
    std::optional<qint64> halfAwayFromZero;
};

// Just below 2^63 doubles lie 1024 apart, so 9223372036854774784 is the last one that fits. At the
// other end -2^63 is itself a double and is accepted.
const FigureCase figureCases[] = {
    {"whole", 1250000, 1250000, 1250000},
    {"minus one", -1, -1, -1},
    {"a fraction", 2.7, 2, 3},
    {"a negative half", -2.5, -2, -3},
    {"a half", 0.5, 0, 1},
    {"a small negative shows no minus", -0.4, 0, 0},
    {"the last double below 2^63", 9223372036854774784.0, 9223372036854774784, 9223372036854774784},
    {"the lowest whole number", -9223372036854775808.0, least, least},
    {"the largest whole number as a double is 2^63", static_cast<double>(most), std::nullopt,
     std::nullopt},
    {"1e20", 1e20, std::nullopt, std::nullopt},
    {"-1e20", -1e20, std::nullopt, std::nullopt},
    {"1e307", 1e307, std::nullopt, std::nullopt},
    {"1e308", 1e308, std::nullopt, std::nullopt},
    {"an infinity", HUGE_VAL, std::nullopt, std::nullopt},
    {"a negative infinity", -HUGE_VAL, std::nullopt, std::nullopt},
    {"NaN", std::nan(""), std::nullopt, std::nullopt},
};

TEST(WholeFigure, RoundsInsideTheRangeAndRefusesTheRest)
{
    for (const FigureCase &c : figureCases) {
        EXPECT_EQ(wholeFigure(c.value, FigureRounding::towardZero), c.towardZero) << c.what;
        EXPECT_EQ(wholeFigure(c.value, FigureRounding::halfAwayFromZero), c.halfAwayFromZero)
            << c.what;
    }
}

// A difference has the decimals of its figures, whatever noise the binary one carries.
TEST(WholeFigure, DifferencesKeepTheDecimalsOfTheirFigures)
{
    struct Case
    {
        double minuend, subtrahend, difference;
    };
    // The comparison is exact: plain 10 - 9.7 gives about 0.3000000000000007 and would fail
    // against 0.3.
    const Case cases[] = {
        {10, 9.7, 0.3},
        {1000000, 999999.7, 0.3},
        {1250000.75, 625000, 625000.75},
        {1250000.3, 1250000.2, 0.1},
        {4875000.5, 0.5, 4875000},
        {123456789.99, 0.001, 123456789.989},
        {1250.75, 1250.75, 0},
        {718.5, 1250.75, -532.25},
        {0.001, 0.0005, 0.0005},
        {1e20, 1, 1e20},
    };
    for (const Case &c : cases)
        EXPECT_EQ(figureDifference(c.minuend, c.subtrahend), c.difference)
            << c.minuend << " - " << c.subtrahend;
    // Since -0.0 == 0.0, the equality checks above cannot see a minus sign on zero.
    EXPECT_FALSE(std::signbit(figureDifference(0.3, 0.3)));
    // NaN equals nothing, itself included, so EXPECT_EQ cannot be used.
    EXPECT_TRUE(std::isnan(figureDifference(HUGE_VAL, HUGE_VAL)));
    EXPECT_EQ(figureDifference(HUGE_VAL, 1), HUGE_VAL);
}

TEST(WholeFigure, SumsAreCheckedAndTextsShowADashForNone)
{
    EXPECT_EQ(figureSum(2, 3), 5);
    EXPECT_EQ(figureSum(most, -1), most - 1);
    // Plain signed addition would overflow here, which is undefined behaviour in C++.
    EXPECT_EQ(figureSum(most, 1), std::nullopt);
    EXPECT_EQ(figureSum(least, -1), std::nullopt);
    EXPECT_EQ(figureText(1500), "1500");
    EXPECT_EQ(figureText(-3), "-3");
    EXPECT_EQ(figureText(std::nullopt), QStringLiteral("\u2014"));
}

} // namespace
