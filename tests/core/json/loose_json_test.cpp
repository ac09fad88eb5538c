#include "core/json/loose_json.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

TEST(JsonTextForm, WritesEveryValueAsText)
{
    const std::pair<QJsonValue, std::optional<QString>> cases[] = {
        {QStringLiteral(" text "), QStringLiteral(" text ")},
        {7, QStringLiteral("7")},
        {-2.5, QStringLiteral("-2.5")},
        {true, QStringLiteral("true")},
        {QJsonArray{1, "a"}, QStringLiteral("[1,\"a\"]")},
        {QJsonObject{{"k", 1}}, QStringLiteral("{\"k\":1}")},
        {QJsonValue(), std::nullopt},
        {QJsonValue(QJsonValue::Undefined), std::nullopt},
        // Whole numbers beyond qint64 are never converted to it.
        {1e19, QStringLiteral("1e+19")},
        {-1e300, QStringLiteral("-1e+300")},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(jsonTextForm(value), expected);
}

} // namespace
} // namespace tavrik
