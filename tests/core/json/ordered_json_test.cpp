#include "core/json/ordered_json.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrik;

TEST(OrderedJson, WritesKeysInInsertionOrderWithEscapedValues)
{
    OrderedJson inner;
    inner.insert(QStringLiteral("z"), 1).insert(QStringLiteral("a"), QJsonValue());
    OrderedJson json;
    json.insert(QStringLiteral("text"), QStringLiteral("«кавычки» \"q\"\n"))
        .insert(QStringLiteral("b"), true)
        .insert(QStringLiteral("amount"), 1500.5)
        .insert(QStringLiteral("nested"), inner)
        .insert(QStringLiteral("list"), QList<OrderedJson>{inner, OrderedJson()})
        .insert(QStringLiteral("plain"), QJsonArray{1, QStringLiteral("x")});
    EXPECT_EQ(json.toJson().toStdString(),
              "{\"text\":\"«кавычки» \\\"q\\\"\\n\",\"b\":true,\"amount\":1500.5,"
              "\"nested\":{\"z\":1,\"a\":null},\"list\":[{\"z\":1,\"a\":null},{}],"
              "\"plain\":[1,\"x\"]}");
    EXPECT_EQ(json.toObject().value(QStringLiteral("nested")).toObject().value(QStringLiteral("z")),
              1);
}
