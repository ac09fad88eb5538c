#include "core/json/json_piece_reader.h"
#include "core/json/json_value_text.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

// Small enough that every text below is read in many pieces.
constexpr qsizetype tinyPieces = 8;

QByteArray nested(int depth, const QByteArray &inner)
{
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

QByteArray rows(int count, const QByteArray &last)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += "{\"name\":\"ROW-" + QByteArray::number(i) + "\",\"qty\":" + QByteArray::number(i) +
                "},";
    return text + last + "]";
}

std::optional<QJsonValue> readInPieces(const QByteArray &text)
{
    JsonPieceReader reader(text, tinyPieces);
    while (reader.readSome(std::chrono::milliseconds(0))) {
    }
    return reader.result();
}

struct PieceCase
{
    const char *name;
    QByteArray text;
    bool inPieces; // false: left to the whole reading
};

class JsonPieceReaderTest : public ::testing::TestWithParam<PieceCase>
{
};

} // namespace

TEST_P(JsonPieceReaderTest, GivesWhatTheWholeReadingGivesOrLeavesTheTextToIt)
{
    const PieceCase &piece = GetParam();
    const std::optional<QJsonValue> read = readInPieces(piece.text);
    ASSERT_EQ(read.has_value(), piece.inPieces);
    if (read)
        EXPECT_EQ(*read, jsonValueOfText(piece.text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonPieceReaderTest,
    ::testing::Values(
        PieceCase{"ReplyWithManyRows",
                  " {\"message\": {\"total\": 3, \"operations\": " + rows(40, "null") + "}} ",
                  true},
        PieceCase{"RowsInsideRows", "{\"data\":[" + rows(5, "[]") + ",\"x\"," + rows(5, "1") + "]}",
                  true},
        PieceCase{"KeyGivenTwiceKeepsTheLast",
                  "{\"data\":" + rows(3, "2") + ",\"k\":1,\"data\":" + rows(4, "3") + "}", true},
        PieceCase{"EscapedKeysAndBracketsInText",
                  R"({"a\u0062":"}]{[","ab":["\"]",{"\\":"{"}],"c":"\u00e9t\u00e9"})", true},
        PieceCase{"LargeScalar", "\"" + QByteArray(100, 'z') + "\"", true},
        PieceCase{"DeepButAllowed", "{\"a\":" + nested(1022, "1") + "}", true},
        // Wrapped as the whole reading wraps it, one level more than it allows.
        PieceCase{"TooDeepForTheWholeReading", "{\"a\":" + nested(1023, "1") + "}", false},
        PieceCase{"TooDeepInsideAList", "[1,2,3,4,5," + nested(1024, "") + "]", false},
        PieceCase{"BrokenLastRow", rows(30, "{\"name\":tru}"), false},
        PieceCase{"MissingComma", rows(30, "{} {}"), false},
        PieceCase{"TrailingGarbage", rows(30, "1") + " x", false},
        PieceCase{"BrokenUtf8Key", "{\"a\":" + rows(5, "1") + ",\"\xff\":1}", false},
        PieceCase{"LeadingByteOrderMark", "\xef\xbb\xbf" + rows(10, "1"), false},
        PieceCase{"TwoValues", rows(10, "1") + rows(10, "2"), false}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

struct WalkCase
{
    const char *name;
    QByteArray text;
    int calls; // with no limit on the time of a call
};

class JsonPieceReaderWalkTest : public ::testing::TestWithParam<WalkCase>
{
};

} // namespace

// Each walk through a text larger than a piece (the outline of the whole reply, the members of a
// large object) ends the call it was made in: a reply of megabytes never has its outline made
// and a slice of it parsed in one turn of the event loop. Parsing goes on within a call.
TEST_P(JsonPieceReaderWalkTest, EndsTheCallAfterEachWalkThroughALargeText)
{
    const WalkCase &walk = GetParam();
    // Larger than a row, smaller than the rows: each row is parsed, never outlined.
    constexpr qsizetype rowPieces = 64;
    JsonPieceReader reader(walk.text, rowPieces);
    int calls = 1;
    while (reader.readSome(std::chrono::hours(1)))
        ++calls;
    EXPECT_EQ(calls, walk.calls);
    EXPECT_EQ(reader.result(), jsonValueOfText(walk.text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonPieceReaderWalkTest,
    ::testing::Values(
        // The reply's outline; its members; the message's members; the rows then parsed.
        WalkCase{"RowsInAMessage", "{\"message\": {\"operations\": " + rows(40, "null") + "}}", 4},
        // The reply's outline; the rows, a list, entered without a walk.
        WalkCase{"RowsAtTheTop", rows(40, "1"), 2}, WalkCase{"SmallerThanAPiece", "[1,2]", 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace tavrik
