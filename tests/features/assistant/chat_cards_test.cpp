// The cards of the chat: the confirmation card under the conversation that proposed actions
// (approved or cancelled against the fake site), and the context cards with the dashboard's
// figures, opening their screens.
#include "chat_screen_fixture.h"

#include "core/design/screen/app_screen.h"
#include "core/navigation/destinations.h"
#include "core/navigation/router_provider.h"
#include "features/assistant/application/assistant_busy.h"
#include "features/assistant/application/pending_confirmation.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/thread_store.h"
#include "features/assistant/presentation/call_description.h"
#include "features/assistant/presentation/confirmation_card.h"
#include "features/assistant/presentation/context_card.h"
#include "features/dashboard/application/dashboard_controller.h"

#include "assistant_test_support.h"
#include "support/requests_settled.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

#include <limits>

namespace tavrik::test::chat_cards_test {

const QString method = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.");
const QString summaryPath = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.dashboard.get_summary");

// A null metric is kept as a key with no value, while a metric that is missing from the object
// gets no key at all. Both have to count as absent, which the StoredAbsent and BothAbsent cases
// check separately.
DashboardSummary summaryOf(const QJsonObject &metrics)
{
    DashboardSummary::Metrics read;
    for (auto it = metrics.begin(); it != metrics.end(); ++it)
        read.insert(it.key(), it.value().isNull() ? std::nullopt
                                                  : std::optional<qint64>(it.value().toInteger()));
    return {read, {}};
}

// An empty metrics means there is no summary at all; an empty expected means there is no figure to
// show.
struct SumCase
{
    const char *name;
    std::optional<QJsonObject> metrics;
    std::optional<qint64> expected;
};

class AttentionSum : public ::testing::TestWithParam<SumCase>
{
};

TEST_P(AttentionSum, AddsThePresentFigures)
{
    const std::optional<DashboardSummary> summary =
        GetParam().metrics ? std::optional(summaryOf(*GetParam().metrics)) : std::nullopt;
    EXPECT_EQ(contextCardSum(summary), GetParam().expected);
}

// The sum takes overdue_tasks and pending_actions and leaves other metrics out, so open_deals
// alone gives nothing. One figure is enough (2), both are added (2 + 3 = 5), and two zeros give 0,
// which is not the same as absent. The largest 64-bit number plus 1 does not fit, and gives
// nothing instead of wrapping round.
const SumCase sumCases[] = {
    {"OneAbsent", QJsonObject{{"overdue_tasks", 2}}, 2},
    {"BothAbsent", QJsonObject{{"open_deals", 5}}, std::nullopt},
    {"BothZero", QJsonObject{{"overdue_tasks", 0}, {"pending_actions", 0}}, 0},
    {"Both", QJsonObject{{"overdue_tasks", 2}, {"pending_actions", 3}}, 5},
    {"StoredAbsent", QJsonObject{{"overdue_tasks", QJsonValue()}}, std::nullopt},
    {"NoSummary", std::nullopt, std::nullopt},
    {"BeyondTheRange",
     QJsonObject{{"overdue_tasks", QJsonValue(std::numeric_limits<qint64>::max())},
                 {"pending_actions", 1}},
     std::nullopt},
};
// The case name becomes part of the test name, so it has to be unique in its table and made of
// plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, AttentionSum, ::testing::ValuesIn(sumCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The arguments are kept as text because their order matters: a QJsonObject would sort its keys
// and lose the order being tested.
struct DescribeCase
{
    const char *name;
    const char *arguments; // JSON object
    QStringList lines;     // indented lines led by two spaces
};

class CallDescription : public ::testing::TestWithParam<DescribeCase>
{
};

TEST_P(CallDescription, PrintsEveryArgument)
{
    PendingToolCall call;
    // Dereferenced unchecked, so the text of a case has to be valid JSON.
    call.arguments = *OrderedJsonValue::fromJson(GetParam().arguments);
    QStringList lines;
    // Indentation is a flag on the line and not part of its text; here it turns into two spaces so
    // that one string list can hold both.
    for (const CallLine &line : describeCall(call))
        lines.append((line.indented ? QStringLiteral("  ") : QString()) + line.text);
    EXPECT_EQ(lines, GetParam().lines);
}

// A scalar or an object prints on one line with its key. A list that has elements prints its key
// alone and then an indented line for each element. An object in such a list shows its values
// without keys, joined by " · ", leaving out nulls and empty strings, so
// {"a":null,"b":"","c":"x","d":{}} becomes "x · {}". Directly under the call nothing is left out:
// null prints as null, and an empty string leaves the bare key.
const DescribeCase describeCases[] = {
    {"Acme",
     R"({"customer":"Acme","items":[{"item_code":"CHAIR-01","qty":2,"note":""},
        {"item_code":"TABLE-02","qty":1,"note":""}],"tags":[]})",
     {"customer: Acme", "items:", "  CHAIR-01 · 2", "  TABLE-02 · 1", "tags: []"}},
    {"Scalars",
     R"({"a":2.5,"b":true,"c":null,"d":-3,"e":""})",
     {"a: 2.5", "b: true", "c: null", "d: -3", "e: "}},
    {"NestedObject",
     R"({"address":{"city":"Almaty","zip":50000,"extra":{"floor":2}}})",
     {"address: {city: Almaty, zip: 50000, extra: {floor: 2}}"}},
    {"KeysInTheServersOrder",
     R"({"qty":2,"item_code":"X","rows":[{"qty":1,"code":"A"}]})",
     {"qty: 2", "item_code: X", "rows:", "  1 · A"}},
    {"ListOfScalars",
     R"({"ids":["A",7,null,[1,2]]})",
     {"ids:", "  A", "  7", "  null", "  [1, 2]"}},
    {"ObjectElementSkipsNullAndEmpty",
     R"({"rows":[{"a":null,"b":"","c":"x","d":{}}]})",
     {"rows:", "  x · {}"}},
    {"EmptyObjectElement", R"({"rows":[{}]})", {"rows:", "  "}},
};
INSTANTIATE_TEST_SUITE_P(Table, CallDescription, ::testing::ValuesIn(describeCases),
                         [](const auto &info) { return std::string(info.param.name); });

class ChatCardsTest : public ChatScreenFixture
{
protected:
    // Only prepares the stored session and the site's answer. The callers show the screen
    // afterwards and then wait for the session to settle.
    void signIn()
    {
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user",
                        FakeReply::message("anna@tavrik.kz"));
    }
    // No assistant on the server: the local one answers with the dashboard's cards.
    void showLocal(std::optional<FakeReply> summary = std::nullopt)
    {
        signIn();
        // An object without a message tells the client that the server has no assistant.
        harness.site.on("GET", method + "info", FakeReply::json(QJsonObject{{"ok", true}}));
        // pending_actions is text on purpose: a number sent as a string has to count as well.
        // These figures give the cards their values: 4 open tasks, 2 + 3 = 5 needing attention and
        // 6 in production.
        harness.site.on("GET", summaryPath,
                        summary.value_or(FakeReply::message(QJsonObject{
                            {"metrics", QJsonObject{{"my_open_tasks", 4},
                                                    {"overdue_tasks", 2},
                                                    {"pending_actions", "3"},
                                                    {"work_orders_in_progress", 6}}}})));
        showScreen();
        harness.settledSession();
        // The subtitle appears once it is known which assistant answers; a question typed earlier
        // could be asked too soon.
        ASSERT_TRUE(waitUntil([this] { return screen->screen()->subtitle().has_value(); }));
    }
    // The server's assistant answers over the result poll (the channel is refused): turn t1
    // proposes the calls, turn t2 (after an approval) finishes with the continuation.
    void showRemote(const QJsonArray &calls)
    {
        // A QJsonArray keeps its elements in order but its objects sort their keys, so tests about
        // key order pass the text to the other overload.
        showRemote(QJsonDocument(calls).toJson(QJsonDocument::Compact));
    }
    // The calls as the server writes them, its keys in its order.
    void showRemote(const QByteArray &callsText)
    {
        signIn();
        harness.site.on("GET", method + "info", FakeReply::message(QJsonObject{{"site", "s1"}}));
        // The reply is put together as text, since going through a QJsonObject would reorder the
        // keys inside the calls. A turn id other than t1 gets the continuation.
        harness.site.on("GET", method + "result", [callsText](const RecordedRequest &request) {
            if (request.queryValue("turn_id") == "t1")
                return FakeReply::raw(200,
                                      R"({"message":{"type":"needs_confirmation","turn_id":"t1",)"
                                      R"("text":"Shall I create the order?","calls":)" +
                                          callsText + "}}",
                                      "application/json");
            return FakeReply::message(serverEvent("t2", "done", {{"text", "Order created."}}));
        });
        harness.site.on("POST", method + "send",
                        FakeReply::message(QJsonObject{{"turn_id", "t1"}}));
        harness.site.on("POST", method + "confirm",
                        FakeReply::message(QJsonObject{{"turn_id", "t2"}}));
        harness.site.on("POST", method + "reject", FakeReply::message(QJsonValue()));
        // The channel has to fail for this fixture: with no event arriving over it, the answers
        // come from the result route above.
        AssistantChannelOptions channel;
        channel.connectWait = 300ms;
        channel.endpoint = [](const QString &, const QString &) {
            return QUrl(QStringLiteral("http://127.0.0.1:9/s1"));
        };
        showScreen({assistantChannelOptionsProvider.overrideWithValue(channel),
                    // Limits that end only a turn gone wrong: every answer here comes by polling.
                    remoteAssistantTimingsProvider.overrideWithValue({30s, 50ms, 60s})});
        harness.settledSession();
    }
    void ask(const QString &text)
    {
        type(text);
        // Ctrl+Return in the composer sends the question, as a user at the keyboard would.
        QTest::keyClick(composer().field(), Qt::Key_Return, Qt::ControlModifier);
        // Nothing is running before the first question starts either, so the check for messages
        // keeps that wait from ending at once.
        ASSERT_TRUE(waitUntil([this] { return !busy() && !open().messages.isEmpty(); }, 30000));
        settle();
    }
    // A turn runs, in whichever conversation.
    bool busy() { return !container().read(runningTurnsProvider).isEmpty(); }
    // An empty conversation stands in when none is open, so waits can ask for its messages without
    // checking first.
    ChatThread open() { return container().read(activeThreadProvider).value_or(ChatThread{}); }
    // Dereferenced unchecked: the screen has to be shown before the card is asked for.
    ConfirmationCard &card() { return *screen->conversation()->confirmationCard(); }
    Router &router() { return *container().read(routerProvider); }
    qsizetype summaryRequests() const { return harness.site.requestsTo(summaryPath).size(); }
    // The card of the last answer, in the list's viewport.
    RowPart lastCard()
    {
        // A row with nothing to press in view gives an empty part, whose name is empty too. Tests
        // can therefore wait on the name while the card is still on its way.
        const QList<RowPart> parts = list().partsInView(list().messageCount() - 1);
        return parts.isEmpty() ? RowPart{} : parts.first();
    }
    void clickLastCard()
    {
        // The part's rectangle is in viewport coordinates, so the click goes to the viewport and
        // not to the list. The card has to be in view already, or the centre would be that of an
        // empty rectangle.
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, lastCard().rect.center());
        drainEvents();
    }
    // Names of the pages stacked in one branch, the root first, so a test can tell a page opened
    // above another from one that replaced it.
    QStringList branchPageNames(int branch)
    {
        QStringList names;
        for (const RouterPage &page : router().branchPages(branch))
            names.append(page.page.name);
        return names;
    }

    // The keys are in alphabetical order already, at both levels, so the sorting of QJsonObject
    // changes nothing in the expected lines. The empty notes fall between item_code and qty and
    // are skipped, which gives "CHAIR-01 · 2".
    const QJsonArray acmeCalls{QJsonObject{
        {"id", "c1"},
        {"tool", "create_sales_order"},
        {"arguments",
         QJsonObject{{"customer", "Acme"},
                     {"items",
                      QJsonArray{QJsonObject{{"item_code", "CHAIR-01"}, {"qty", 2}, {"note", ""}},
                                 QJsonObject{{"item_code", "TABLE-02"}, {"qty", 1}, {"note", ""}}}},
                     {"tags", QJsonArray{}}}}}};
};

TEST_F(ChatCardsTest, AProposedCallShowsTheCardAndApprovingContinuesTheConversation)
{
    showRemote(acmeCalls);
    ask("Order 2 chairs and a table for Acme");
    ASSERT_TRUE(list().isConfirmationShown());
    EXPECT_TRUE(card().isVisible());
    // The card lists the tool's name first and then the lines of its arguments.
    EXPECT_EQ(card().callTexts(), (QStringList{"create_sales_order", "customer: Acme", "items:",
                                               "  CHAIR-01 · 2", "  TABLE-02 · 1", "tags: []"}));
    EXPECT_EQ(card().accessibleName(), "Confirm this action");
    EXPECT_TRUE(card().approveButton()->isEnabled());
    const QString conversation = open().id;

    QTest::mouseClick(card().approveButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(list().isConfirmationShown()) << "gone at once";
    // Three messages: the question, the request for confirmation and the continuation. Approving
    // adds no message in the user's name.
    ASSERT_TRUE(waitUntil([this] { return !busy() && open().messages.size() == 3; }, 30000));
    settle();
    const QList<RecordedRequest> confirms = harness.site.requestsTo(method + "confirm");
    ASSERT_EQ(confirms.size(), 1);
    const QByteArray body = confirms.first().body;
    // The order of the keys is checked in the raw bytes, because parsing would sort them. A
    // missing key gives -1 and breaks the chain of comparisons, so the one check also proves that
    // all four are there.
    const qsizetype turn = body.indexOf("\"turn_id\"");
    const qsizetype calls = body.indexOf("\"call_ids\"");
    const qsizetype message = body.indexOf("\"message\"");
    const qsizetype history = body.indexOf("\"history\"");
    EXPECT_TRUE(turn >= 0 && turn < calls && calls < message && message < history) << body.data();
    EXPECT_EQ(confirms.first().json().value("call_ids").toArray(), QJsonArray{"c1"});
    EXPECT_EQ(open().id, conversation);
    EXPECT_EQ(open().messages.last().body, "Order created.");
    EXPECT_FALSE(card().isVisible());
}

TEST_F(ChatCardsTest, TheCardShowsTheArgumentsInTheOrderTheServerSentThem)
{
    // None of these keys are in alphabetical order. Sorting anywhere on the way would put deal
    // before fields, amount before status, and print "CHAIR-01 · 2" for the item.
    showRemote(QByteArray(R"([{"id":"c1","tool":"update_deal","arguments":{
        "fields":{"status":"Won","amount":1500},"deal":"CRM-DEAL-0007",
        "items":[{"qty":2,"item_code":"CHAIR-01"}]}}])"));
    ask("Mark the deal won");
    ASSERT_TRUE(list().isConfirmationShown());
    EXPECT_EQ(card().callTexts(), (QStringList{"update_deal", "fields: {status: Won, amount: 1500}",
                                               "deal: CRM-DEAL-0007", "items:", "  2 · CHAIR-01"}));
}

TEST_F(ChatCardsTest, CancelSendsTheRejectionAndTheConversationSaysItWasRefused)
{
    showRemote(acmeCalls);
    ask("Order 2 chairs for Acme");
    ASSERT_TRUE(list().isConfirmationShown());
    // Kept to show that the refusal adds exactly one message at the end and leaves the earlier
    // ones as they were.
    const ChatThread before = open();

    QTest::mouseClick(card().rejectButton(), Qt::LeftButton);
    // The click only starts the rejection, so the request has to be waited for before its body can
    // be read.
    ASSERT_TRUE(
        waitUntil([this] { return harness.site.requestsTo(method + "reject").size() == 1; }));
    settle();
    EXPECT_EQ(harness.site.requestsTo(method + "reject").first().body, R"({"call_ids":["c1"]})");
    EXPECT_FALSE(list().isConfirmationShown());
    EXPECT_FALSE(card().isVisible());
    const ChatThread after = open();
    ASSERT_EQ(after.messages.size(), before.messages.size() + 1);
    EXPECT_EQ(after.messages.mid(0, before.messages.size()), before.messages);
    EXPECT_EQ(after.messages.last().failure, AssistantFailure::declined);
    EXPECT_EQ(rowTexts().last(), "TAVRIK AI\nYou cancelled this action. Nothing was changed.");
    EXPECT_EQ(ThreadStore(preferences, threadsKey).read().first(), after) << "stored with it";
    // That no confirm was sent means something only once no request is still on its way.
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(harness.site.requestsTo(method + "confirm").size(), 0);
}

TEST_F(ChatCardsTest, TheButtonsWaitWhileAQuestionOfItsConversationRunsAndTheCardStaysThere)
{
    showRemote(acmeCalls);
    ask("Order 2 chairs for Acme");
    ASSERT_TRUE(list().isConfirmationShown());
    // Marks the conversation as running by hand, without a real turn, so the state lasts for as
    // long as the checks need it. It is set with the whole conversation and cleared by its id.
    container().notifier(runningTurnsProvider).set(*container().read(activeThreadProvider));
    settle();
    EXPECT_FALSE(card().approveButton()->isEnabled());
    EXPECT_FALSE(card().rejectButton()->isEnabled());
    // A disabled button ignores the click. The zero confirms counted after the requests settle
    // show that it had no effect.
    QTest::mouseClick(card().approveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(harness.site.requestsTo(method + "confirm").size(), 0);
    container().notifier(runningTurnsProvider).clear(container().read(activeThreadProvider)->id);
    settle();
    EXPECT_TRUE(card().approveButton()->isEnabled());

    const QString proposing = open().id;
    openThread({chatMessage("m1", ChatRole::user, "Another talk")}, "other");
    EXPECT_FALSE(list().isConfirmationShown()) << "not under another conversation";
    // Returning to the proposing conversation brings the card back: leaving it had hidden the
    // request, not dropped it.
    container().notifier(threadsControllerProvider).open(proposing);
    settle();
    EXPECT_TRUE(list().isConfirmationShown());
}

TEST_F(ChatCardsTest, LocalAnswersShowTheFiguresAndOpenTheirScreens)
{
    showLocal();
    ask("What is overdue?");
    ASSERT_TRUE(waitUntil([this] { return summaryRequests() == 1; }));
    settle();
    // Row 0 is the question, so row 1 is its answer.
    const ChatMessageRow &tasks = list().row(1);
    ASSERT_NE(tasks.contextCard(), nullptr);
    // The card is there before its figure, which comes with the summary reply, hence a wait and
    // not a plain check.
    ASSERT_TRUE(waitUntil([&] { return tasks.contextCard()->figureText() == "4"; }));
    EXPECT_EQ(lastCard().accessibleName, "My tasks, 4, Open");
    clickLastCard();
    EXPECT_EQ(router().currentBranch(), branchIndexOf("/tasks"));

    ask("What needs attention?");
    // lastCard() follows the newest answer. Waiting for the whole name makes sure that the new
    // card is in view with its figure, and that the click does not land on the tasks card.
    ASSERT_TRUE(
        waitUntil([this] { return lastCard().accessibleName == "Needs attention, 5, Open"; }));
    clickLastCard();
    EXPECT_EQ(router().currentBranch(), 1);
    // The approvals page opens above the dashboard in the same branch, so going back leads to the
    // dashboard.
    EXPECT_EQ(branchPageNames(1), (QStringList{RouteName::dashboard, RouteName::approvals}));

    ask("What's in production?");
    ASSERT_TRUE(
        waitUntil([this] { return lastCard().accessibleName == "In production, 6, Open"; }));
    clickLastCard();
    EXPECT_EQ(router().currentLocation().path, "/dashboard/production");
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(summaryRequests(), 1) << "every card shares the one summary";
}

// A summary whose figures leave the range of 64-bit whole numbers, or whose sum does: no
// undefined behaviour (the sanitizers watch), "—" on the card; the largest figure keeps its digits.
TEST_F(ChatCardsTest, FiguresBeyondTheRangeShowADash)
{
    const qint64 most = std::numeric_limits<qint64>::max();
    // The attention sum is the largest 64-bit number plus 1, and 1e20 is beyond the range by
    // itself (the largest is about 9.2e18), so both show a dash. The production figure is that
    // largest number alone and still fits; passing through a double would round it to one ending
    // in 808.
    showLocal(FakeReply::message(
        QJsonObject{{"metrics", QJsonObject{{"overdue_tasks", QJsonValue(most)},
                                            {"pending_actions", 1},
                                            {"my_open_tasks", 1e20},
                                            {"work_orders_in_progress", QJsonValue(most)}}}}));
    ask("What needs attention?");
    // Waits until the summary has arrived, so that the dash read below stands for a figure out of
    // range and not for one still loading.
    ASSERT_TRUE(
        waitUntil([this] { return container().read(dashboardControllerProvider).hasValue(); }));
    settle();
    EXPECT_EQ(lastCard().accessibleName, "Needs attention, \u2014, Open");
    ask("What is overdue?");
    EXPECT_EQ(lastCard().accessibleName, "My tasks, \u2014, Open");
    ask("What's in production?");
    EXPECT_TRUE(waitUntil([this] {
        return lastCard().accessibleName == "In production, 9223372036854775807, Open";
    })) << lastCard().accessibleName.toStdString();
}

TEST_F(ChatCardsTest, TheKeyboardReachesACardAndOpensIt)
{
    showLocal();
    ask("Show my deals");
    // The card has to be laid out and named before Tab can land on it.
    ASSERT_TRUE(waitUntil([this] { return !lastCard().accessibleName.isEmpty(); }));
    // The reason matters: focus given as if by Tab is what moves on to a part inside the list.
    list().setFocus(Qt::TabFocusReason);
    drainEvents();
    ASSERT_TRUE(list().parts().focused().has_value()) << "Tab lands on the card";
    EXPECT_TRUE(list().parts().look(1, ChatMessageRow::cardPart).focused);
    // While the card has the focus the list takes its name, so a screen reader announces the card
    // and not the list.
    EXPECT_EQ(list().accessibleName(), lastCard().accessibleName);
    QTest::keyClick(&list(), Qt::Key_Space);
    drainEvents();
    EXPECT_EQ(router().currentBranch(), branchIndexOf("/sales"));
}

struct SummaryFailure
{
    const char *name;
    FakeReply reply;
};

// The base is an ordinary fixture, so the parameter comes in through WithParamInterface beside it.
class ChatCardsWithoutSummary : public ChatCardsTest,
                                public ::testing::WithParamInterface<SummaryFailure>
{
};

TEST_P(ChatCardsWithoutSummary, EveryCardShowsADashAndStillOpens)
{
    showLocal(GetParam().reply);
    ask("What's in production?");
    // Waits for the failure itself: before that the dash could not be told from a card still
    // waiting for its figure.
    ASSERT_TRUE(waitUntil(
        [this] { return container().read(dashboardControllerProvider).hasError(); }, 5000));
    settle();
    EXPECT_EQ(list().row(1).contextCard()->figureText(), "—");
    // Opening the screen does not depend on the figure.
    clickLastCard();
    EXPECT_EQ(router().currentLocation().path, "/dashboard/production");
}

// One server that answers with a refusal and one that gives no answer at all: the client meets
// these on different paths.
INSTANTIATE_TEST_SUITE_P(
    Table, ChatCardsWithoutSummary,
    ::testing::Values(SummaryFailure{"Forbidden",
                                     FakeReply::failure(403, "frappe.exceptions.PermissionError")},
                      SummaryFailure{"ConnectionDropped", FakeReply::drop()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChatCardsTest, AHundredCardsCostOneRequest)
{
    showLocal();
    QList<ChatMessage> messages;
    for (int i = 0; i < 100; ++i) {
        ChatMessage answer = chatMessage(QString::number(i), ChatRole::assistant, {});
        // Goes round the four kinds, 25 cards each. Row 0 is kind 0, whose figure is 5, and row 99
        // is kind 99 % 4 = 3, whose figure is 6; the checks below rely on this order of the enum.
        answer.card = ContextCardKind(i % 4);
        // Marks the message as the local assistant's answer, which is the one that brings these
        // cards.
        answer.fromFallback = true;
        messages.append(answer);
    }
    openThread(messages);
    ASSERT_TRUE(waitUntil([this] { return list().row(99).contextCard()->figureText() == "6"; }));
    // Goes to the end and back to the top so that rows come into view again, which must not ask
    // for the summary again.
    list().scrollToEnd();
    list().verticalScrollBar()->setValue(0);
    settle();
    // A second request still on its way would be missed by the count, so the site has to settle
    // first.
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(summaryRequests(), 1);
    EXPECT_EQ(list().row(0).contextCard()->figureText(), "5");
}

} // namespace tavrik::test::chat_cards_test
