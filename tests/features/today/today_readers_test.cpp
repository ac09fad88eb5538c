/*
 * Checks how server JSON becomes ProactiveEvent lists and TodaySummary figures, with no screen or
 * site involved. Each test parses a literal body with json(), hands it to a reader and compares
 * the result with a value written out in full. The parameterised suites hold the bodies that
 * differ only in shape, such as nulls, numbers sent as text and wrong containers. The single tests
 * cover severity names, subject routes and the all-clear rule.
 */
#include "features/today/domain/proactive_event.h"
#include "features/today/domain/today_summary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik::test::today_readers_test {

// Text that does not parse gives an empty array, not a failure, so a typo in a case's body would
// quietly test the "not an object" path.
QJsonValue json(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

struct EventCase
{
    const char *name;
    const char *body;
    QStringList ids; // the events kept, in order
};

class PendingEventsTest : public testing::TestWithParam<EventCase>
{
};

// Compares whole lists, so a changed order fails as well as a missing or extra event.
TEST_P(PendingEventsTest, KeepsTheEventsWithAnIdentifier)
{
    QStringList ids;
    for (const ProactiveEvent &event : readPendingEvents(json(GetParam().body)))
        ids.append(event.id);
    EXPECT_EQ(ids, GetParam().ids);
}

// A numeric id becomes text, 17 giving "17", and " c " keeps its spaces. Null, empty and absent
// ids drop only their own event, leaving the rest of the list readable. A bare array gives nothing
// even when its elements are valid, because the events are looked for under "events" in an object.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PendingEventsTest,
    testing::Values(EventCase{"numberId", R"({"events":[{"id":17}]})", {"17"}},
                    EventCase{"emptyAndMissingIds",
                              R"({"events":[{"id":""},{"title":"x"},{"id":"a"}]})",
                              {"a"}},
                    EventCase{"nonObjectElements", R"({"events":[1,"x",null,{"id":"b"}]})", {"b"}},
                    EventCase{"nullId", R"({"events":[{"id":null},{"id":" c "}]})", {" c "}},
                    EventCase{"eventsNotAList", R"({"events":{"id":"a"}})", {}},
                    EventCase{"noEvents", R"({"message":"ok"})", {}},
                    EventCase{"aList", R"([{"id":"a"}])", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProactiveEventTest, ReadsItsMembersAsSentAndDropsRefusedActions)
{
    // Of the five actions, one has an empty id, one has no label and one is a plain string. Only
    // "start" and "open" have both parts, and they keep their order. Severity is trimmed and
    // matched without regard to case, whereas the title keeps its spaces.
    const std::optional<ProactiveEvent> event = ProactiveEvent::fromJson(json(R"({
        "id":"e1","kind":"late","severity":"  HIGH ","title":" Late ","detail":"",
        "noticed_at":"2026-01-01","subject":{"doctype":"Sales Order","name":"SO-1"},
        "actions":[{"id":"start","label":"Start"},{"id":"","label":"x"},{"id":"y"},
                   {"id":"open","label":"Open"},"z"]})"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->severity, EventSeverity::high);
    EXPECT_EQ(event->title, " Late ");
    // An empty detail is still a detail: it must be present and equal to "", unlike the null one
    // below, which reads as absent.
    ASSERT_TRUE(event->detail);
    EXPECT_EQ(*event->detail, "");
    EXPECT_EQ(event->subject, (EventSubject{"Sales Order", "SO-1"}));
    ASSERT_EQ(event->actions.size(), 2);
    EXPECT_EQ(event->actions[0], (EventAction{"start", "Start"}));
    EXPECT_EQ(event->actions[1], (EventAction{"open", "Open"}));

    // The title has no absent state, so null becomes "". The actions here are a single object
    // instead of a list and so read as none, and the missing severity falls back to medium.
    const std::optional<ProactiveEvent> bare = ProactiveEvent::fromJson(
        json(R"({"id":"e2","title":null,"detail":null,"actions":{"id":"a","label":"b"}})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->severity, EventSeverity::medium);
    EXPECT_EQ(bare->title, "");
    EXPECT_FALSE(bare->detail);
    EXPECT_FALSE(bare->subject);
    EXPECT_TRUE(bare->actions.isEmpty());
}

TEST(ProactiveEventTest, SeverityFromTheWire)
{
    // An unknown word such as "urgent" and a missing value both end as medium, so a new severity
    // on the server does not lose the event.
    const std::vector<std::pair<std::optional<QString>, EventSeverity>> cases{
        {QString("high"), EventSeverity::high},     {QString(" HIGH "), EventSeverity::high},
        {QString("Low"), EventSeverity::low},       {QString("medium"), EventSeverity::medium},
        {QString("urgent"), EventSeverity::medium}, {std::nullopt, EventSeverity::medium}};
    for (const auto &[wire, severity] : cases)
        EXPECT_EQ(eventSeverityFromWire(wire), severity) << wire.value_or("<none>").toStdString();
}

TEST(ProactiveEventTest, SubjectRoutes)
{
    // The name is percent-encoded to stay one path segment: in "SO/1#2" the slash becomes %2F and
    // the hash %23. Doctypes match by exact case, so "sales order" has no route, just like the
    // unlisted "Task".
    const std::vector<std::pair<EventSubject, std::optional<QString>>> cases{
        {{"Sales Order", "SO-1"}, QString("/orders/SO-1")},
        {{"Sales Order", "SO/1#2"}, QString("/orders/SO%2F1%232")},
        {{"Work Order", "WO-1"}, QString("/production/WO-1")},
        {{"CRM Deal", "D-1"}, QString("/sales/deal/D-1")},
        {{"Deal", "D-2"}, QString("/sales/deal/D-2")},
        {{"CRM Lead", "L-1"}, QString("/sales/lead/L-1")},
        {{"Lead", "L-2"}, QString("/sales/lead/L-2")},
        {{"CRM Organization", "Acme"}, QString("/sales/customer/Acme")},
        {{"Customer", "Acme"}, QString("/sales/customer/Acme")},
        {{"Item", "MDF-18"}, QString("/warehouse/MDF-18")},
        {{"Task", "T-1"}, std::nullopt},
        {{"sales order", "SO-1"}, std::nullopt}};
    for (const auto &[subject, route] : cases)
        EXPECT_EQ(subject.route(), route) << subject.doctype.toStdString();
}

TEST(ProactiveEventTest, RefusedSubjects)
{
    // A subject needs a non-empty doctype and a name. The last text is an array, which is refused
    // although it holds both values.
    for (const char *text : {R"({"doctype":"Item"})", R"({"doctype":"","name":"x"})",
                             R"({"doctype":"Item","name":null})", R"(["Item","x"])"})
        EXPECT_FALSE(EventSubject::fromJson(json(text))) << text;
    // A numeric name is accepted and turned into text, as an event's id is.
    EXPECT_EQ(EventSubject::fromJson(json(R"({"doctype":"Item","name":42})")),
              (EventSubject{"Item", "42"}));
}

struct SummaryCase
{
    const char *name;
    const char *body;
    TodaySummary expected;
};

class TodaySummaryTest : public testing::TestWithParam<SummaryCase>
{
};

TEST_P(TodaySummaryTest, ReadsTheFirstKeyWithAValue)
{
    const TodaySummary summary = TodaySummary::fromJson(json(GetParam().body));
    EXPECT_EQ(summary, GetParam().expected) << summary.toString().toStdString();
}

// Lets a case name only the figures that differ from zero. It takes a plain function pointer, so
// the lambdas passed in must not capture anything.
TodaySummary with(void (*set)(TodaySummary &))
{
    TodaySummary summary;
    set(summary);
    return summary;
}

// Each figure has several keys, tried in order. Null moves on to the next key, but any other value
// ends the search: "four" counts as zero and the 5 under "late_orders" is not used. Fractions lose
// their decimals in counts, "3.5" giving 3, while the unpaid amount keeps them.
INSTANTIATE_TEST_SUITE_P(
    Replies, TodaySummaryTest,
    testing::Values(
        SummaryCase{"firstAliasWins", R"({"overdue":2,"late_orders":5})",
                    with([](TodaySummary &s) { s.overdue = 2; })},
        SummaryCase{"nullPassesOn", R"({"overdue_orders":null,"overdue":3})",
                    with([](TodaySummary &s) { s.overdue = 3; })},
        SummaryCase{"textCount", R"({"overdue":"4"})",
                    with([](TodaySummary &s) { s.overdue = 4; })},
        SummaryCase{"wordCountsZeroAndStops", R"({"overdue":"four","late_orders":5})", {}},
        SummaryCase{"fractionTextTruncated", R"({"due_today":"3.5"})",
                    with([](TodaySummary &s) { s.dueToday = 3; })},
        SummaryCase{"numberTruncated", R"({"due_this_week":2.9,"installations":-1.5})",
                    with([](TodaySummary &s) {
                        s.dueThisWeek = 2;
                        // Truncation goes towards zero: -1.5 gives -1, not -2.
                        s.installations = -1;
                    })},
        SummaryCase{"lastDeficitAlias", R"({"deficit_positions":7})",
                    with([](TodaySummary &s) { s.materialDeficit = 7; })},
        SummaryCase{"unpaidText", R"({"unpaid_amount":"1250.5"})",
                    with([](TodaySummary &s) { s.unpaid = 1250.5; })},
        SummaryCase{"unpaidWord", R"({"unpaid":"lots"})", {}},
        SummaryCase{"otherKinds", R"({"pending_approvals":true,"approvals":[1]})", {}},
        SummaryCase{"aliases",
                    R"({"today_orders":1,"week_orders":2,"not_invoiced":3,"montage_today":4,
                        "pending_actions":5})",
                    with([](TodaySummary &s) {
                        // Five different values, so a key read into the wrong figure shows up.
                        s.dueToday = 1;
                        s.dueThisWeek = 2;
                        s.unpaid = 3;
                        s.installations = 4;
                        s.pendingApprovals = 5;
                    })},
        SummaryCase{"notAnObject", R"([1,2])", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TodaySummaryTest, AllClearCountsOnlyAPositiveUnpaidAmount)
{
    TodaySummary summary;
    EXPECT_TRUE(summary.isAllClear());
    // A negative balance is nothing to act on, while the smallest positive amount, 0.01, already
    // ends the all-clear state.
    summary.unpaid = -10;
    EXPECT_TRUE(summary.isAllClear());
    summary.unpaid = 0.01;
    EXPECT_FALSE(summary.isAllClear());
    EXPECT_EQ(TodaySummary{}.toString(),
              "TodaySummary(overdue: 0, dueToday: 0, dueThisWeek: 0, unpaid: 0, "
              "materialDeficit: 0, installations: 0, pendingApprovals: 0)");
}

} // namespace tavrik::test::today_readers_test
