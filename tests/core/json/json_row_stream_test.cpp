#include "core/json/json_row_stream.h"
#include "core/json/json_value_text.h"

#include "support/qt_printers.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using Rows = JsonRowStream::Rows;

struct StreamCase
{
    const char *name;
    QByteArray text;
    bool read; // false: left to the whole reading
    qsizetype wanted = 2;
    Rows rows = Rows::objects;
    QString key = QStringLiteral("data");
};

void PrintTo(const StreamCase &stream, std::ostream *out)
{
    *out << stream.name;
}

std::optional<JsonRowStream::Read> readInPieces(const StreamCase &stream,
                                                const QList<QByteArrayView> &pieces)
{
    JsonRowStream reader(stream.key, stream.wanted, stream.rows);
    for (const QByteArrayView piece : pieces)
        reader.append(piece);
    return reader.finish();
}

// The list as the whole reading gives it: the first rows wanted and the counts.
JsonRowStream::Read wholeReading(const StreamCase &stream)
{
    const std::optional<QJsonValue> whole = jsonValueOfText(stream.text);
    JsonRowStream::Read read;
    if (!whole)
        return read;
    for (const QJsonValue element : whole->toObject().value(stream.key).toArray()) {
        ++read.elements;
        if (element.isObject())
            ++read.objects;
        if ((element.isObject() || stream.rows == Rows::elements) &&
            read.kept.size() < stream.wanted)
            read.kept.append(element);
    }
    return read;
}

void expectSame(const std::optional<JsonRowStream::Read> &read,
                const std::optional<JsonRowStream::Read> &expected, const std::string &where)
{
    ASSERT_EQ(read.has_value(), expected.has_value()) << where;
    if (!read)
        return;
    EXPECT_EQ(read->kept, expected->kept) << where;
    EXPECT_EQ(read->objects, expected->objects) << where;
    EXPECT_EQ(read->elements, expected->elements) << where;
}

class JsonRowStreamTest : public ::testing::TestWithParam<StreamCase>
{
};

} // namespace

// Read in one piece, the list is what the whole reading gives, or the text is left to it; cut
// into two pieces at every byte, or fed a byte at a time, the reading is the same.
TEST_P(JsonRowStreamTest, GivesWhatTheWholeReadingGivesWhereverThePiecesEnd)
{
    const StreamCase &stream = GetParam();
    const std::optional<JsonRowStream::Read> whole = readInPieces(stream, {stream.text});
    ASSERT_EQ(whole.has_value(), stream.read);
    if (whole) {
        ASSERT_TRUE(jsonValueOfText(stream.text).has_value());
        expectSame(whole, wholeReading(stream), "one piece");
    }
    const QByteArrayView text(stream.text);
    for (qsizetype cut = 0; cut <= text.size(); ++cut)
        expectSame(readInPieces(stream, {text.first(cut), text.sliced(cut)}), whole,
                   "cut at " + std::to_string(cut));
    QList<QByteArrayView> bytes;
    for (qsizetype at = 0; at < text.size(); ++at)
        bytes.append(text.sliced(at, 1));
    expectSame(readInPieces(stream, bytes), whole, "a byte at a time");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRowStreamTest,
    ::testing::Values(
        StreamCase{"DataList", R"({"data":[{"name":"A"},{"name":"B"},{"name":"C"}]})", true},
        StreamCase{"MessageList", R"({"message":[{"name":"A"},{"name":"B"},{"name":"C"}]})", true,
                   2, Rows::objects, QStringLiteral("message")},
        StreamCase{"FewerThanWanted", R"({"data":[{"name":"A"}]})", true, 5},
        StreamCase{"EmptyList", R"({"data":[]})", true},
        StreamCase{"BracketsQuotesAndEscapesInRows",
                   R"({"data":[{"a":"x]\"}{[","b":[[1,{"c":"]"}],[]],"d":{}},)"
                   R"({"a":"\\","e":"\"]}"},{"f":"\/\b\f\n\r\t\u00e9"}]})",
                   true},
        StreamCase{"KeysAndListAroundIt",
                   R"({"d\u0061ta_x":1,"before":{"data":[9]},"d\u0061ta":[{"a":[]},{"b":{}},)"
                   R"({"c":"d"}],"after":[{"data":[1]}],"total":3})",
                   true},
        StreamCase{
            "WhiteSpaceEverywhere",
            " \r\n\t{ \"data\" :\n [ { \"a\" : 1 } ,\n\t{ \"b\" : [ 1 , 2 ] } , { } ] \n} \r\n",
            true},
        StreamCase{"ObjectsAmongOtherElements",
                   R"({"data":[5,"t",{"a":1},null,[{"x":1}],true,{"b":2},{"c":3},false]})", true},
        StreamCase{"EveryElementAsARow", R"({"data":[5,"t",{"a":1},null,[{"x":1}],{"b":2}]})", true,
                   4, Rows::elements},
        StreamCase{"TextBeyondAscii",
                   "{\"data\":[{\"name\":\"Шкаф «Алма»\"},{\"e\":\"\\ud83d\\ude00 😀\"},{\"z\":1}]}",
                   true},
        StreamCase{"Numbers",
                   R"({"data":[{"n":[-0,0,1.5e-3,0.25,12E+2,-7,1e99,90071992547409931]}]})", true,
                   1},
        StreamCase{"NoneWanted", R"({"data":[{"a":1},{"b":2}]})", true, 0},
        // Left to the whole reading, which then decides as it always has.
        StreamCase{"Empty", "", false}, StreamCase{"Blank", " \r\n", false},
        StreamCase{"Null", "null", false},
        StreamCase{"APortalsPage", "<html><body>Sign in</body></html>", false},
        StreamCase{"AList", R"([{"a":1}])", false},
        StreamCase{"CutInARow", R"({"data":[{"a":1},{"b":)", false},
        StreamCase{"CutAfterTheList", R"({"data":[{"a":1}])", false},
        StreamCase{"CutInAString", R"({"data":[{"a":1},{"b":"x])", false},
        StreamCase{"NoList", R"({"message":[{"a":1}]})", false},
        StreamCase{"ListKeyHoldingAnObject", R"({"data":{"a":1}})", false},
        StreamCase{"ListTwice", R"({"data":[{"a":1}],"data":[{"b":2}]})", false},
        StreamCase{"TextAfterTheReply", R"({"data":[{"a":1}]} x)", false},
        StreamCase{"TwoReplies", R"({"data":[{"a":1}]}{})", false},
        StreamCase{"BrokenRowBeyondThoseWanted", R"({"data":[{"a":1},{"b":2},{"c":tru}]})", false},
        StreamCase{"MissingCommaBeyondThoseWanted", R"({"data":[{"a":1},{"b":2},{"c":3} {}]})",
                   false},
        StreamCase{"CommaBeforeTheEnd", R"({"data":[{"a":1},]})", false},
        StreamCase{"ClosedByTheWrongBracket", R"({"data":[{"a":1}}})", false},
        StreamCase{"LeadingZero", R"({"data":[{"a":01}]})", false},
        StreamCase{"NumberBeyondADouble", R"({"data":[{"a":1},{"b":2},{"c":1e400}]})", false},
        StreamCase{"LoneSurrogate", R"({"data":[{"a":"\ud800"}]})", false},
        StreamCase{"UnknownEscape", R"({"data":[{"a":"\x"}]})", false},
        StreamCase{"BrokenUtf8", "{\"data\":[{\"a\":1},{\"b\":2},{\"c\":\"\xff\"}]}", false},
        StreamCase{"TabInAString", "{\"data\":[{\"a\":\"\t\"}]}", false},
        StreamCase{"ByteOrderMark", "\xef\xbb\xbf{\"data\":[]}", false},
        StreamCase{"NestedTooDeep",
                   "{\"data\":[" + QByteArray(1100, '[') + QByteArray(1100, ']') + "]}", false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace tavrik
