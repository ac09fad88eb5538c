/*
 * Checks that a reply fed to a JsonRowStream in pieces gives the same cut lists as parsing the
 * whole text and cutting the parsed value, or that the stream declines the text. Each case runs
 * through readInPieces(), which appends the pieces, finishes the stream and parses the text it
 * gives back. The reading in one piece is compared with RowsAsked::cut() first and then serves as
 * the reference for every other way of splitting the same bytes.
 */
#include "core/json/json_row_stream.h"
#include "core/json/json_value_text.h"

#include "support/qt_printers.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using Rows = RowsAsked::Rows;

// One reply and what is asked of it. The defaults ask for 2 object rows of the list under "data",
// so a case that gives only a name, a text and a flag runs with those; the field order matters,
// since the cases are written as positional aggregates.
struct StreamCase
{
    // Also becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters and digits only.
    const char *name;
    QByteArray text;
    bool read; // false: left to the whole reading
    qsizetype wanted = 2;
    // Rows::objects counts objects alone towards the wanted number, Rows::elements counts list
    // elements of any kind.
    Rows rows = Rows::objects;
    // Paths of keys from the top of the reply to a list; {"message", "orders"} is the list under
    // orders inside message. Several paths may be asked for at once.
    QList<QStringList> places = {{QStringLiteral("data")}};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StreamCase. Without it a failure would print the raw bytes of the struct instead of the case's
// name.
void PrintTo(const StreamCase &stream, std::ostream *out)
{
    *out << stream.name;
}

RowsAsked askedOf(const StreamCase &stream)
{
    return {stream.places, stream.wanted, stream.rows};
}

// The reply as the stream gives it, read whole, and the rows each place's list held.
std::optional<RowsAsked::Cut> readInPieces(const StreamCase &stream,
                                           const QList<QByteArrayView> &pieces)
{
    JsonRowStream reader(askedOf(stream));
    // The pieces are views and own nothing; they point into the text of the case, which outlives
    // the reader.
    for (const QByteArrayView piece : pieces)
        reader.append(piece);
    // No result means that the stream leaves the text to the whole reading. That is an expected
    // outcome for the cases with read set to false, not a failure of the helper.
    const std::optional<JsonRowStream::Read> read = reader.finish();
    if (!read)
        return std::nullopt;
    const std::optional<QJsonValue> value = jsonValueOfText(read->text);
    // A stream that gives back broken JSON must not look like one that declined the text. The
    // marker string stands in for the value, so the comparison with the expected value fails and
    // shows the reason.
    if (!value)
        return RowsAsked::Cut{QJsonValue(QStringLiteral("the text given is no JSON")), read->held};
    return RowsAsked::Cut{*value, read->held};
}

void expectSame(const std::optional<RowsAsked::Cut> &read,
                const std::optional<RowsAsked::Cut> &expected, const std::string &where)
{
    // An ASSERT leaves only this helper, so the loops that call it go on and each bad cut is
    // reported under its own label.
    ASSERT_EQ(read.has_value(), expected.has_value()) << where;
    if (!read)
        return;
    EXPECT_EQ(read->value, expected->value) << where;
    EXPECT_EQ(read->held, expected->held) << where;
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
    const std::optional<RowsAsked::Cut> whole = readInPieces(stream, {stream.text});
    ASSERT_EQ(whole.has_value(), stream.read);
    if (whole) {
        const std::optional<QJsonValue> value = jsonValueOfText(stream.text);
        ASSERT_TRUE(value.has_value());
        // The expected side takes the other route: the whole text is parsed first and the lists
        // are cut in the parsed value. Both the value and the held counts have to agree.
        expectSame(whole, askedOf(stream).cut(*value), "one piece");
    }
    const QByteArrayView text(stream.text);
    // Both ends are included, so the first and last rounds pass an empty piece, which must change
    // nothing. Other rounds end a piece inside an escape, a number, a key or a UTF-8 sequence. A
    // text of n bytes is read n + 1 times here: NestedTooDeep has 2211 bytes and takes 2212
    // readings, so long texts make this test slow.
    for (qsizetype cut = 0; cut <= text.size(); ++cut)
        expectSame(readInPieces(stream, {text.first(cut), text.sliced(cut)}), whole,
                   "cut at " + std::to_string(cut));
    // For the Empty case this list stays empty, so finish() is then called with no append() before
    // it.
    QList<QByteArrayView> bytes;
    for (qsizetype at = 0; at < text.size(); ++at)
        bytes.append(text.sliced(at, 1));
    expectSame(readInPieces(stream, bytes), whole, "a byte at a time");
}

// The declined cases show that rows beyond the wanted number are still checked:
// BrokenRowBeyondThoseWanted asks for 2 rows and has its error in the third, yet the whole text
// must be refused. FewerThanWanted asks for 5 rows of a list of 1 and NoneWanted for 0, and both
// are read. Where a raw string is followed by another, the two join into one text.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRowStreamTest,
    ::testing::Values(
        StreamCase{"DataList", R"({"data":[{"name":"A"},{"name":"B"},{"name":"C"}]})", true},
        StreamCase{"MessageList",
                   R"({"message":[{"name":"A"},{"name":"B"},{"name":"C"}]})",
                   true,
                   2,
                   Rows::objects,
                   {{"message"}}},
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
        // A method's reply: the list in its message, in a member of it, or at the top.
        StreamCase{"ListInTheMessage",
                   R"({"message":{"total":3,"orders":[{"a":1},{"b":2},{"c":3}],"x":[1,2,3]}})",
                   true,
                   2,
                   Rows::elements,
                   {{"message", "orders"}, {"orders"}}},
        StreamCase{"ListBesideANullMessage",
                   R"({"message":null,"orders":[{"a":1},{"b":2},{"c":3}],"total":3})",
                   true,
                   1,
                   Rows::elements,
                   {{"message", "orders"}, {"orders"}}},
        StreamCase{"EitherPlaceOfOneKey",
                   R"({"message":[{"a":1},{"b":2},{"c":3}],"data":[{"d":1},{"e":2},{"f":3}]})",
                   true,
                   2,
                   Rows::objects,
                   {{"message"}, {"data"}}},
        StreamCase{"PlacesNestedDeeper",
                   R"({"message":{"page":{"rows":[1,2,3,{"a":[1,2]}],"rows2":[1,2,3]}}})",
                   true,
                   2,
                   Rows::elements,
                   {{"message", "page", "rows"}}},
        StreamCase{"APlaceHoldingNoList",
                   R"({"message":{"orders":{"a":[1,2,3]}},"o":[1,2,3]})",
                   true,
                   1,
                   Rows::elements,
                   {{"message"}, {"message", "orders"}}},
        StreamCase{"RowsNamedLikeAPlace",
                   R"({"message":[{"message":[1,2,3]},{"orders":[1,2,3]},{"c":3}]})",
                   true,
                   2,
                   Rows::objects,
                   {{"message"}, {"message", "orders"}}},
        StreamCase{"ObjectsCountedAmongOtherElements",
                   R"({"data":[1,{"a":1},"x",{"b":2},null,{"c":3},[]]})", true, 2},
        StreamCase{"KeyNamedTwiceLastHoldsNoList",
                   R"({"message":{"orders":[1,2,3]},"message":{"orders":7}})",
                   true,
                   1,
                   Rows::elements,
                   {{"message", "orders"}}},
        StreamCase{"EscapedKeysOnThePath",
                   R"({"message":{"orders":[{"a":1},{"b":2},{"c":3}]}})",
                   true,
                   1,
                   Rows::elements,
                   {{"message", "orders"}}},
        // Nothing to cut, or a list cut where the whole reading will not keep it: the reading of
        // the text given decides, as the whole reading would.
        StreamCase{"NoList", R"({"message":[{"a":1}]})", true},
        StreamCase{"ListKeyHoldingAnObject", R"({"data":{"a":1}})", true},
        StreamCase{"ListTwice", R"({"data":[{"a":1},{"c":3},{"d":4}],"data":[{"b":2}]})", true},
        // Left to the whole reading, which then decides as it always has.
        StreamCase{"Empty", "", false}, StreamCase{"Blank", " \r\n", false},
        StreamCase{"Null", "null", false},
        StreamCase{"APortalsPage", "<html><body>Sign in</body></html>", false},
        StreamCase{"AList", R"([{"a":1}])", false},
        StreamCase{"CutInARow", R"({"data":[{"a":1},{"b":)", false},
        StreamCase{"CutAfterTheList", R"({"data":[{"a":1}])", false},
        StreamCase{"CutInAString", R"({"data":[{"a":1},{"b":"x])", false},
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
