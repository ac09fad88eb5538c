/*
 * Checks the text an OrderedJson writes: keys stay in the order of insertion, and each value is
 * spelled as QJsonDocument spells it. The first test compares a nested object with a fixed text,
 * the second compares many single values with Qt's own output.
 */
#include "core/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

#include <gtest/gtest.h>

using namespace tavrik;

TEST(OrderedJson, WritesKeysInInsertionOrderWithEscapedValues)
{
    OrderedJson inner;
    // z goes in before a because QJsonObject sorts its keys; a writer that passed through it would
    // give a first and fail the test.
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

// Values are written directly rather than through QJsonDocument; the text must stay the same.
TEST(OrderedJson, WritesEveryValueAsQJsonDocumentDoes)
{
    QString everyAscii;
    // Covers the control characters from NUL on, the quote and the backslash, which need escapes,
    // as well as the plain characters.
    for (char16_t c = 0; c < 0x80; ++c)
        everyAscii.append(QChar(c));
    const QList<QJsonValue> values{
        everyAscii,
        QStringLiteral("Кромка «ЧПУ» 🪚 𝄞 \u2028 \u00a0 é"),
        QString(QChar(0xd800)), // a lone surrogate
        QString(),
        0,
        -7,
        qint64(9007199254740993),
        std::numeric_limits<qint64>::min(),
        1500.0,
        2.5,
        -0.0,
        0.1,
        1e-7,
        1e21,
        123456789012345680000.0,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::quiet_NaN(),
        true,
        false,
        QJsonValue(),
        QJsonArray{1, "x", QJsonObject{{"k", 2.5}}},
        QJsonObject{{"b", 1}, {"a", QJsonArray{}}}};
    for (const QJsonValue &value : values) {
        OrderedJson json;
        json.insert(QStringLiteral("v"), value);
        // With a single key the sorting in QJsonObject cannot show, so any difference comes from
        // how the value is written.
        const QByteArray expected =
            QJsonDocument(QJsonObject{{QStringLiteral("v"), value}}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(json.toJson(), expected) << expected.toStdString();
    }
}
