// The pending actions as the server sends them: the status, the row and the preview in every
// shape the agents write it.
#include "features/approvals/data/pending_action_repository.h"

#include "support/qt_printers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

// The number 5 is parsed as the list [5] and taken out again. Text that is not valid JSON gives an
// undefined value, not null.
QJsonValue jsonOf(const char *text)
{
    // A bare value is wrapped so that every kind can be written in the table.
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

struct StatusCase
{
    // Empty stands for a row that has no status at all.
    std::optional<QString> wire;
    PendingActionStatus status;
};

} // namespace

TEST(PendingActionStatus, OnlyTheExactWireTextNamesAMember)
{
    // Matching is exact: a different case, a leading space, an unknown word and a missing status
    // all give pending. A reader of the enum therefore cannot tell an unknown status from a real
    // Pending.
    const StatusCase cases[] = {
        {"Pending", PendingActionStatus::pending},   {"Approved", PendingActionStatus::approved},
        {"Rejected", PendingActionStatus::rejected}, {"Expired", PendingActionStatus::expired},
        {"approved", PendingActionStatus::pending},  {" Approved", PendingActionStatus::pending},
        {"Done", PendingActionStatus::pending},      {std::nullopt, PendingActionStatus::pending},
    };
    for (const StatusCase &c : cases)
        EXPECT_EQ(pendingActionStatusFromWire(c.wire), c.status)
            << c.wire.value_or("none").toStdString();
}

namespace {

struct PreviewCase
{
    const char *name;
    // Parsed as JSON, so a preview that arrives as text needs its own quotes inside this string.
    const char *value; // JSON
    // Empty means that no preview is shown, which differs from a preview with a title and no
    // fields.
    std::optional<ActionPreview> preview;
};

class PreviewReader : public ::testing::TestWithParam<PreviewCase>
{
};

} // namespace

TEST_P(PreviewReader, ReadsEveryShape)
{
    const std::optional<ActionPreview> read =
        PendingActionRepository::parsePreview(jsonOf(GetParam().value));
    // Presence is compared first and stops the test on a mismatch, so the comparison below never
    // dereferences an empty expected preview.
    ASSERT_EQ(read.has_value(), GetParam().preview.has_value())
        << (read ? read->toString().toStdString() : "none");
    if (read) {
        EXPECT_EQ(*read, *GetParam().preview) << read->toString().toStdString();
    }
}

// A field needs both a label and a value: the lone label x and the blank note are dropped. A null
// title or label is skipped for the next key, but an empty title ends the search, so the summary S
// is not used. A nested preview wins over the outer title unless it yields nothing. Values that
// are not text are written as text, a list as compact JSON. The order case comes as text because
// QJsonObject sorts its keys and would put amount before status.
const PreviewCase previewCases[] = {
    {"Null", "null", std::nullopt},
    {"EmptyText", R"("")", std::nullopt},
    {"BlankText", R"("   ")", std::nullopt},
    {"TextNotJson", R"("create order")", std::nullopt},
    {"Number", "5", std::nullopt},
    {"TitleAndFields",
     R"({"title":"New order","fields":[{"label":"Customer","value":"Acme"},{"label":"Qty","value":2}]})",
     ActionPreview{"New order", {{"Customer", "Acme"}, {"Qty", "2"}}}},
    {"SummaryAndChanges", R"({"summary":"Update deal","changes":{"amount":1500,"note":"  "}})",
     ActionPreview{"Update deal", {{"amount", "1500"}}}},
    {"BareList", R"([{"field":"status","new":"Won"},"text",{"label":"x"},{"name":"n","new":"v"}])",
     ActionPreview{std::nullopt, {{"status", "Won"}, {"n", "v"}}}},
    {"ListWithoutFields", R"([{"label":"x"}])", std::nullopt},
    {"AsJsonText", R"("{\"title\":\"T\",\"items\":[{\"key\":\"k\",\"val\":\"v\"}]}")",
     ActionPreview{"T", {{"k", "v"}}}},
    {"TitleEmptyFields", R"({"title":"Only","fields":[]})", ActionPreview{"Only", {}}},
    {"OnlyEmptyFields", R"({"fields":[]})", std::nullopt},
    {"NestedWins",
     R"({"title":"Outer","preview":"{\"summary\":\"Inner\",\"rows\":{\"a\":\"b\"}}"})",
     ActionPreview{"Inner", {{"a", "b"}}}},
    {"EmptyNestedFallsBack", R"({"title":"Outer","preview":{}})", ActionPreview{"Outer", {}}},
    {"BlankTitleStopsTheSearch",
     R"({"title":"","summary":"S","fields":[{"label":"a","value":"b"}]})",
     ActionPreview{std::nullopt, {{"a", "b"}}}},
    {"NullTitleIsSkipped", R"({"title":null,"description":"D"})", ActionPreview{"D", {}}},
    {"LabelFromLaterKey", R"({"rows":[{"label":null,"field":"f","value":true}]})",
     ActionPreview{std::nullopt, {{"f", "true"}}}},
    {"RowsNeitherListNorObject", R"({"title":"T","fields":"x"})", ActionPreview{"T", {}}},
    {"ChangesInTheServersOrder", R"("{\"changes\":{\"status\":\"Won\",\"amount\":1500}}")",
     ActionPreview{std::nullopt, {{"status", "Won"}, {"amount", "1500"}}}},
    {"ObjectValueAsText", R"({"changes":{"tags":["a","b"]}})",
     ActionPreview{std::nullopt, {{"tags", R"(["a","b"])"}}}},
};
// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, PreviewReader, ::testing::ValuesIn(previewCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PendingActionRow, ReadsTheRowLoosely)
{
    // Loose input on purpose: a numeric name, padded and blank texts, a null preview, and
    // display_data holding JSON inside a string.
    const QJsonObject row = QJsonDocument::fromJson(R"({
        "name": 42, "status": "Pending", "agent_skill": "  Create a sales order ",
        "entity_type": " ", "entity_name": "SO-0001", "expires_at": "2026-05-05 14:30:00",
        "preview": null, "display_data": "{\"title\":\"Order\"}"})")
                                .object();
    const PendingAction action = PendingActionRepository::fromJson(row);
    EXPECT_EQ(action.name, "42");
    EXPECT_EQ(action.status, PendingActionStatus::pending);
    EXPECT_EQ(action.agentSkill, "Create a sales order");
    // A blank type counts as missing, and the entity line is then the name alone.
    EXPECT_EQ(action.entityType, std::nullopt);
    EXPECT_EQ(action.entityLine(), "SO-0001");
    EXPECT_EQ(action.expiry, QDateTime(QDate(2026, 5, 5), QTime(14, 30), Qt::LocalTime))
        << "no zone: the device's local time";
    ASSERT_TRUE(action.preview.has_value()) << "a null preview falls back to display_data";
    EXPECT_EQ(action.preview->title, "Order");

    // Missing fields are not all read alike: the skill becomes an empty text, while expiry,
    // preview and entity line are absent.
    const PendingAction bare = PendingActionRepository::fromJson(QJsonObject{{"name", "PA-1"}});
    EXPECT_EQ(bare.agentSkill, "");
    EXPECT_EQ(bare.expiry, std::nullopt);
    EXPECT_EQ(bare.preview, std::nullopt);
    EXPECT_EQ(bare.entityLine(), std::nullopt);
    // The expiry "soon" is not a date, so it reads as no expiry and the row is still accepted.
    const PendingAction typeOnly = PendingActionRepository::fromJson(
        {{"name", "PA-2"}, {"entity_type", "Deal"}, {"expires_at", "soon"}});
    EXPECT_EQ(typeOnly.entityLine(), std::nullopt) << "no line without the entity's name";
    EXPECT_EQ(typeOnly.expiry, std::nullopt);
}

TEST(PendingActionRow, ExpiresOnlyAfterItsExpiry)
{
    // Made without a reader, so it starts with no expiry and with a status that can still be
    // decided.
    PendingAction action;
    const QDateTime now(QDate(2026, 5, 5), QTime(12, 0));
    EXPECT_FALSE(action.isExpiredAt(now)) << "without expiry never";
    action.expiry = now;
    // The comparison is strict: at the very moment of expiry the action has not expired and can
    // still be decided, a minute later it has expired.
    EXPECT_FALSE(action.isExpiredAt(now));
    EXPECT_TRUE(action.isExpiredAt(now.addSecs(60)));
    EXPECT_TRUE(action.isDecidableAt(now));
    // The time is unchanged and not past the expiry, so the status alone now rules out a decision.
    action.status = PendingActionStatus::approved;
    EXPECT_FALSE(action.isDecidableAt(now));
}
