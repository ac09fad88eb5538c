/*
 * Checks that a JSON reader keeps object keys in the order of the text while holding the same
 * values Qt's own parser gives. Each parameterised case is read once, flattened by keyOutline into
 * one string for order and nesting, and then compared with a second reading: Qt's for the plain
 * cases, another spelling of the same text for the mixed keys. Two plain tests at the end cover
 * texts that must be refused and what counts as equal.
 */
#include "core/json/ordered_json_value.h"

#include "core/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tavrik;

namespace tavrik {
// googletest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// type, not in the unnamed one below. Without it a failed comparison would print raw bytes.
void PrintTo(const OrderedJsonValue &value, std::ostream *out)
{
    *out << value.toJson().toStdString();
}
} // namespace tavrik

namespace {

// The value with its keys unquoted, in the order read: {b:1,a:[{y:true,x:null}]}.
QString keyOutline(const OrderedJsonValue &value)
{
    QStringList parts;
    if (value.isObject()) {
        for (const auto &[key, member] : value.members())
            parts.append(key + u':' + keyOutline(member));
        return u'{' + parts.join(u',') + u'}';
    }
    if (value.isArray()) {
        for (const OrderedJsonValue &element : value.elements())
            parts.append(keyOutline(element));
        return u'[' + parts.join(u',') + u']';
    }
    // Scalars go through jsonText, so strings keep their quotes and only keys lose them. Numbers
    // come out in Qt's writing: the case -1.5e3 is outlined as -1500.
    return QString::fromUtf8(jsonText(value.value()));
}

struct OrderCase
{
    const char *text;
    const char *outline;
};

class OrderedJsonValueOrder : public testing::TestWithParam<OrderCase>
{
};

} // namespace

TEST_P(OrderedJsonValueOrder, KeepsTheKeysInTheTextsOrderWithQtsValues)
{
    const QByteArray text = GetParam().text;
    const std::optional<OrderedJsonValue> read = OrderedJsonValue::fromJson(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(keyOutline(*read), QString::fromUtf8(GetParam().outline));
    // The text is wrapped in an array because a JSON document traditionally has an array or object
    // at its top. That way a bare string or number can be compared too: -1.5e3 is parsed as
    // [-1.5e3] and taken back out as the first element.
    const QJsonValue plain = QJsonDocument::fromJson("[" + text + "]").array().first();
    // QJsonObject equality ignores the order of keys, so this line proves the values and the
    // outline above proves the order. Neither check would do alone.
    EXPECT_EQ(read->value(), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OrderedJsonValueOrder,
    testing::Values(OrderCase{R"({"b": 1, "a": 2, "c": 3})", "{b:1,a:2,c:3}"},
                    OrderCase{R"( [ {"z":{"y":true,"x":null}} , [ {"n":1,"m":2} ] ] )",
                              "[{z:{y:true,x:null}},[{n:1,m:2}]]"},
                    // Keys with escapes are found in the value as decoded.
                    OrderCase{R"({"\u0436":1,"\"q\"":2,"a\nb\/":3,"\ud83e\udeb5":4})",
                              "{ж:1,\"q\":2,a\nb/:3,🪵:4}"},
                    // Texts holding brackets, commas and escaped quotes are not structure.
                    OrderCase{R"({"t":"{\"x\":[1,]}\\","a":"}"})", R"({t:"{\"x\":[1,]}\\",a:"}"})"},
                    // A key named twice keeps its last value at its first place.
                    OrderCase{R"({"b":1,"a":2,"b":{"y":1,"x":2}})", "{b:{y:1,x:2},a:2}"},
                    OrderCase{R"({})", "{}"}, OrderCase{"[]", "[]"},
                    OrderCase{R"( "text" )", R"("text")"}, OrderCase{"-1.5e3", "-1500"}));

// Keys past U+FFFF beside keys from U+E000 to U+FFFF, each written as UTF-8 or as escapes: the
// parser orders the two kinds differently, and then misses keys it holds or holds a key twice.
struct MixedKeysCase
{
    QByteArray text;
    const char *outline;
    QByteArray sameAs; // the value written otherwise

    // Prints the JSON text itself, so a failing case is recognised by its input. As a friend
    // defined inside the struct it is found only through a MixedKeysCase argument.
    friend void PrintTo(const MixedKeysCase &c, std::ostream *out) { *out << c.text.toStdString(); }
};

class OrderedJsonValueMixedKeys : public testing::TestWithParam<MixedKeysCase>
{
};

TEST_P(OrderedJsonValueMixedKeys, FindsEachKeyOnceWithItsLastValueAndEqualsItsOtherWriting)
{
    const std::optional<OrderedJsonValue> read = OrderedJsonValue::fromJson(GetParam().text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(keyOutline(*read), QString::fromUtf8(GetParam().outline));
    // One case has its object inside an array. Its first element is taken, so that the key checks
    // below work on an object in every case.
    const OrderedJsonValue object = read->isArray() ? read->elements().first() : *read;
    const QJsonObject plain = object.value().toObject();
    // Equal sizes rule out a key listed twice on one side or missed on the other. The loop then
    // looks each key up in Qt's object, which would give an undefined value for a key it cannot
    // find.
    EXPECT_EQ(plain.size(), object.members().size());
    for (const auto &[key, member] : object.members())
        EXPECT_EQ(plain.value(key), member.value()) << key.toStdString();
    EXPECT_EQ(*read, *OrderedJsonValue::fromJson(GetParam().sameAs));
}

// U+FFFD is below U+1F600 as a code point and in UTF-8 (EF before F0), but above it in UTF-16,
// where U+1F600 begins with the surrogate D83D. Any two orderings that mix these rules disagree on
// this pair.
const QByteArray smileyAndReplacement = R"({"\ufffd\u0007":1,"\ud83d\ude00\u0007":2})";

// The first three cases hold the same pair of keys, written raw, half escaped, and inside an
// array. The last two name the U+FFFD key twice: in the final one it is read as 3 and later as 1,
// so the outline shows 1, still in first place.
INSTANTIATE_TEST_SUITE_P(
    Texts, OrderedJsonValueMixedKeys,
    testing::Values(
        MixedKeysCase{"{\"\xef\xbf\xbd\x07\":1,\"\xf0\x9f\x98\x80\x07\":2}",
                      "{\xef\xbf\xbd\x07:1,\xf0\x9f\x98\x80\x07:2}", smileyAndReplacement},
        MixedKeysCase{"{\"\\ufffd\\u0007\":1,\"\xf0\x9f\x98\x80\x07\":2}",
                      "{\xef\xbf\xbd\x07:1,\xf0\x9f\x98\x80\x07:2}", smileyAndReplacement},
        MixedKeysCase{"[{\"\xef\xbf\xbd\x07\":1,\"\\ud83d\\ude00\\u0007\":2}]",
                      "[{\xef\xbf\xbd\x07:1,\xf0\x9f\x98\x80\x07:2}]",
                      "[" + smileyAndReplacement + "]"},
        // A key written twice, raw and escaped.
        MixedKeysCase{"{\"\xef\xbf\xbd\":1,\"\\ud83d\\ude00\":2,\"\xef\xbf\xbd\":3}",
                      "{\xef\xbf\xbd:3,\xf0\x9f\x98\x80:2}", R"({"\ufffd":3,"\ud83d\ude00":2})"},
        MixedKeysCase{"{\"\xef\xbf\xbd\x07\":3,\"\\ud83d\\ude00\\u0007\":{\"b\":1,\"a\":2},"
                      "\"\\ufffd\\u0007\":1}",
                      "{\xef\xbf\xbd\x07:1,\xf0\x9f\x98\x80\x07:{b:1,a:2}}",
                      R"({"\ufffd\u0007":1,"\ud83d\ude00\u0007":{"b":1,"a":2}})"}));

TEST(OrderedJsonValue, RefusesWhatIsNotOneJsonValue)
{
    // Besides broken syntax, the list has texts that start with a complete value and then go on,
    // such as 1,2 and [1] x. Reading must reach the end of the text before it may succeed.
    for (const char *text : {"", "  ", "{", R"({"a":1,})", "1,2", "[1] x", "{'a':1}", "nul"})
        EXPECT_FALSE(OrderedJsonValue::fromJson(QByteArray(text)).has_value()) << text;
}

TEST(OrderedJsonValue, ComparesTheOrderAsWellAsTheValue)
{
    // Dereferences without a check, so it may be given valid JSON only.
    const auto read = [](const char *text) { return *OrderedJsonValue::fromJson(text); };
    EXPECT_EQ(read(R"({"a":[{"x":1,"y":2}]})"), read(R"({ "a" : [ {"x":1, "y":2} ] })"));
    // The two differ only in the key order of an object nested in an array, so the comparison has
    // to descend through every level.
    EXPECT_NE(read(R"({"a":[{"x":1,"y":2}]})"), read(R"({"a":[{"y":2,"x":1}]})"));
    EXPECT_NE(read(R"({"a":1})"), read(R"({"a":2})"));
    // A value without its text lists its keys as QJsonObject does.
    EXPECT_EQ(OrderedJsonValue(QJsonObject{{"b", 1}, {"a", 2}}), read(R"({"a":2,"b":1})"));
    EXPECT_EQ(read(R"({"b":{"d":1,"c":2}})").member(u"b").keys(), (QStringList{"d", "c"}));
    // Asking an array for a member gives an undefined value instead of failing.
    EXPECT_TRUE(read("[1]").member(u"b").isUndefined());
}
