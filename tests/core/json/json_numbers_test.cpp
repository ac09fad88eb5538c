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
    EXPECT_EQ(wholeNumberOf(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(wholeNumberOf(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(wholeNumberOf(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(wholeNumberOf(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(wholeNumberOf(-0.0), 0);
}
