/*
 * Checks the JSON text in which the command queue is stored, in both directions. Documents built
 * in memory are encoded and compared with literal text, then decoded and compared by their fields.
 * Text that breaks the format has to end in an OutboxFormatError with a fixed message, so a caller
 * gets either a whole document or none. Reading back is a separate route that yields a plain list
 * of commands from the same text. The broken inputs form a table that drives one parameterized
 * test.
 */
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/domain/outbox_format_error.h"

#include "support/qt_printers.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// Only the key differs between calls, so the tests tell commands apart by key and can share one
// expected text for everything after it.
PendingMutation command(const QString &key)
{
    // The parameters mix plain text, Cyrillic, a fraction and a nested list holding a number, a
    // string and a null, so a loss in any of these shows up in the comparison.
    return {key, "tavrik_manufacturing.api.production.complete_operation",
            MethodParams{{"work_order", "WO-1"},
                         {"operation", "Раскрой"},
                         {"qty", 2.5},
                         {"extra", QJsonObject{{"list", QJsonArray{1, "two", QJsonValue()}}}}}};
}

} // namespace

TEST(OutboxDocumentTest, EncodesMembersInTheirOrderAndDecodesBack)
{
    // One refused command has no reason and the other has one, which covers both forms of the
    // optional field.
    const OutboxDocument document{
        {command("k1")}, {{command("k2"), std::nullopt}, {command("k3"), QString("Нет доступа")}}};
    const QByteArray text = document.encode();
    // This is the tail of an encoded command, from the path on. Its three closing braces end
    // "extra", "params" and the command itself, so the pieces around it add only the key before
    // and the list or reason after.
    const QByteArray commandText =
        R"("path":"tavrik_manufacturing.api.production.complete_operation",)"
        R"("params":{"work_order":"WO-1","operation":"Раскрой","qty":2.5,)"
        R"("extra":{"list":[1,"two",null]}}})";
    // The comparison is byte for byte: no whitespace, members in a fixed order, Cyrillic as UTF-8
    // instead of escapes, and an absent reason written as null. A document without a set-aside
    // queue has no "setAside" member at all.
    EXPECT_EQ(text, QByteArray(R"({"version":1,"pending":[{"key":"k1",)") + commandText +
                        R"(],"rejected":[{"command":{"key":"k2",)" + commandText +
                        R"(,"reason":null},{"command":{"key":"k3",)" + commandText +
                        R"(,"reason":"Нет доступа"}]})");

    // Parameters come back as the same values (their order is not kept by the reader).
    const OutboxDocument decoded = OutboxDocument::decode(QString::fromUtf8(text));
    // The size is asserted, not just expected, because the lines after it index into the list and
    // must not run when it is shorter.
    ASSERT_EQ(decoded.pending.size(), 1);
    EXPECT_EQ(decoded.pending[0].key, "k1");
    EXPECT_EQ(decoded.pending[0].params.toObject(), command("k1").params.toObject());
    ASSERT_EQ(decoded.rejected.size(), 2);
    EXPECT_EQ(decoded.rejected[0].reason, std::nullopt);
    EXPECT_EQ(decoded.rejected[1].reason, QString("Нет доступа"));
    EXPECT_EQ(decoded.rejected[1].command.path, command("k3").path);
}

TEST(OutboxDocumentTest, AnEmptyQueueIsTwoEmptyLists)
{
    EXPECT_EQ(OutboxDocument{}.encode(), QByteArray(R"({"version":1,"pending":[],"rejected":[]})"));
    // The version is compared as a number, so 1.0 passes for 1, while the text "1" is refused in
    // the table of broken inputs.
    const auto decoded =
        OutboxDocument::decode(R"({"version":1.0,"pending":[],"rejected":[{"command":)"
                               R"({"key":"k","path":"p","params":{}}}]})");
    EXPECT_TRUE(decoded.pending.isEmpty());
    ASSERT_EQ(decoded.rejected.size(), 1);
    EXPECT_EQ(decoded.rejected[0].reason, std::nullopt) << "a missing reason reads as none";
}

// A queue set aside as unreadable is told of until the user dismisses it: its read-back
// commands travel with the document, and count among what a later damaged copy reads back.
TEST(OutboxDocumentTest, ASetAsideQueueTravelsWithTheDocument)
{
    // The second list, of refused commands, is left empty so that "rejected":[] stands directly
    // before "setAside" in the text checked below.
    const OutboxDocument document{{command("k1")}, {}, SetAsideQueue{{command("old")}}};
    const QByteArray text = document.encode();
    EXPECT_TRUE(text.startsWith(R"({"version":1,"pending":[{"key":"k1",)"));
    EXPECT_TRUE(text.contains(R"("rejected":[],"setAside":{"readBack":[{"key":"old",)"));
    const OutboxDocument decoded = OutboxDocument::decode(QString::fromUtf8(text));
    ASSERT_TRUE(decoded.setAside);
    ASSERT_EQ(decoded.setAside->readBack.size(), 1);
    EXPECT_EQ(decoded.setAside->readBack[0].key, "old");
    // A document without the member is valid and decodes to no set-aside queue, which is different
    // from one that is present but malformed.
    EXPECT_FALSE(OutboxDocument::decode(R"({"version":1,"pending":[],"rejected":[]})").setAside);

    QStringList readBack;
    // The result is one flat list with the waiting command first and the set-aside one after it:
    // k1, then old. Nothing in it marks which of the two a command came from.
    for (const PendingMutation &kept : OutboxDocument::readBack(QString::fromUtf8(text)))
        readBack.append(kept.key);
    EXPECT_EQ(readBack, (QStringList{"k1", "old"}));
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
struct BrokenCase
{
    const char *name;
    const char *text;
    const char *error;
};

class BrokenOutboxDocumentTest : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenOutboxDocumentTest, FailsAsAWhole)
{
    // FAIL records the failure and leaves the test when decoding succeeds. An exception of another
    // type is not caught here, and GoogleTest reports it as a failure too.
    try {
        OutboxDocument::decode(QString::fromUtf8(GetParam().text));
        FAIL() << "decoded";
    } catch (const OutboxFormatError &error) {
        EXPECT_STREQ(error.what(), GetParam().error);
    }
}

// A macro and not a constant, because the compiler joins adjacent string literals only: the rows
// below put it between two raw strings to form a single text.
#define GOOD_COMMAND R"({"key":"k","path":"p","params":{}})"

// The message tells the level at which reading stopped: document, list, record or command. A
// refused entry is a record around a command, so leaving out "command" is a record error, while
// leaving out the path inside it is a command error. In the last row the first command is good and
// k2 lacks its path and parameters, and that one entry fails the document.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenOutboxDocumentTest,
    ::testing::Values(
        BrokenCase{"NotJson", "{version:1", "Unsupported mutation outbox snapshot"},
        BrokenCase{"NotAnObject", "[1]", "Unsupported mutation outbox snapshot"},
        BrokenCase{"Version2", R"({"version":2,"pending":[],"rejected":[]})",
                   "Unsupported mutation outbox snapshot"},
        BrokenCase{"VersionAsText", R"({"version":"1","pending":[],"rejected":[]})",
                   "Unsupported mutation outbox snapshot"},
        BrokenCase{"PendingMissing", R"({"version":1,"rejected":[]})", "Invalid mutation list"},
        BrokenCase{"RejectedAnObject", R"({"version":1,"pending":[],"rejected":{}})",
                   "Invalid mutation list"},
        BrokenCase{"ElementNotAnObject", R"({"version":1,"pending":[1],"rejected":[]})",
                   "Invalid mutation record"},
        BrokenCase{"KeyNotText",
                   R"({"version":1,"pending":[{"key":1,"path":"p","params":{}}],"rejected":[]})",
                   "Invalid mutation command"},
        BrokenCase{"ParamsAList",
                   R"({"version":1,"pending":[{"key":"k","path":"p","params":[]}],"rejected":[]})",
                   "Invalid mutation command"},
        BrokenCase{"RefusedWithoutCommand",
                   R"({"version":1,"pending":[],"rejected":[{"reason":"x"}]})",
                   "Invalid mutation record"},
        BrokenCase{"RefusedCommandWithoutPath",
                   R"({"version":1,"pending":[],"rejected":[{"command":{"key":"k","params":{}}}]})",
                   "Invalid mutation command"},
        BrokenCase{"ReasonANumber",
                   R"({"version":1,"pending":[],"rejected":[{"command":)" GOOD_COMMAND
                   R"(,"reason":3}]})",
                   "Invalid mutation record"},
        BrokenCase{"SetAsideNotAnObject",
                   R"({"version":1,"pending":[],"rejected":[],"setAside":[]})",
                   "Invalid set-aside queue"},
        BrokenCase{"SetAsideWithoutList",
                   R"({"version":1,"pending":[],"rejected":[],"setAside":{}})",
                   "Invalid mutation list"},
        BrokenCase{"OneBadAmongGoodOnes",
                   R"({"version":1,"pending":[)" GOOD_COMMAND R"(,{"key":"k2"}],"rejected":[]})",
                   "Invalid mutation command"}),
    [](const auto &info) { return std::string(info.param.name); });
