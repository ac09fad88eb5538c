#include "core/api/http_client_providers.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/application/outbox_snapshot_provider.h"
#include "features/outbox/domain/mutation_queued.h"

#include "features/outbox/outbox_test_support.h"
#include "support/manual_timers.h"
#include "support/session_harness.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>

namespace tavrik::test::mutation_outbox_providers_test {
namespace {

const QString readMethod = QStringLiteral("app.api.read");
const QString readRoute = QStringLiteral("/api/method/") + readMethod;
const QString heldMethod = QStringLiteral("app.api.held");
const QString heldRoute = QStringLiteral("/api/method/") + heldMethod;

const FakeReply completed = FakeReply::message(QJsonObject{{"status", "completed"}});

// The application's queue on the fake site, as start-up wires it: the session's own client sends
// it, its pauses are timers the test fires, and its store's saves can be held. Open to the rules'
// scenarios below.
class MutationOutboxProvidersTest : public ::testing::Test
{
public:
    SessionHarness harness;
    ManualTimers timers;
    std::shared_ptr<ControlledOutboxStore> store = std::make_shared<ControlledOutboxStore>();

    void SetUp() override
    {
        std::vector<Override> overrides = commandQueueOverrides();
        overrides.push_back(mutationOutboxTimersProvider.overrideWithValue(timers.timers()));
        overrides.push_back(mutationOutboxStoreProvider.overrideWithValue(
            std::shared_ptr<MutationOutboxStore>(store)));
        harness.start(std::move(overrides));
        harness.site.on("GET", readRoute, FakeReply::message("ok"));
    }

    std::shared_ptr<MutationOutbox> outbox()
    {
        return harness.container->read(mutationOutboxProvider);
    }
    FrappeClient client() { return harness.container->read(frappeClientProvider); }

    void signIn(const QString &user)
    {
        harness.routeSignIn("sid-" + user, user);
        awaitTask(harness.controller().signIn(harness.site.url(), user, "pw"));
        const MutationOutboxScope expected{harness.site.url(), user};
        ASSERT_TRUE(waitUntil([&] { return outbox()->scope() == expected; }));
    }
    void signOut()
    {
        awaitTask(harness.controller().signOut());
        ASSERT_TRUE(waitUntil([&] { return !outbox()->scope(); }));
    }

    QCoro::Task<QJsonObject> command(const QString &operation)
    {
        return outbox()->execute(client(), completePath, {{"operation", operation}});
    }
    // The command's first send ends without an answer: it waits in the queue.
    void queueUnanswered(const QString &operation)
    {
        harness.site.on("POST", completeRoute, FakeReply::drop());
        EXPECT_THROW(awaitTask(command(operation)), MutationQueued);
    }
    // A read of the session's client; its answer reaches the queue on a later turn.
    void read() { awaitTask(client().callMethod(readMethod)); }

    QList<RecordedRequest> commands() const { return harness.site.requestsTo(completeRoute); }
};

QStringList operationsOf(const OutboxSnapshot &snapshot)
{
    QStringList operations;
    for (const auto &command : snapshot.pending)
        operations.append(command.params.value("operation").toString());
    return operations;
}

TEST_F(MutationOutboxProvidersTest, TheQueueFollowsTheSignedInServerAndUser)
{
    const auto queue = outbox();
    EXPECT_EQ(queue->scope(), std::nullopt) << "nobody is signed in";

    signIn("anna@tavrik.kz");
    queueUnanswered("anna's");
    signOut();
    EXPECT_TRUE(queue->snapshot().isEmpty());

    signIn("boris@tavrik.kz");
    EXPECT_TRUE(queue->snapshot().isEmpty()) << "not anna's commands";
    signOut();

    signIn("anna@tavrik.kz");
    ASSERT_TRUE(waitUntil([&] { return queue->snapshot().pendingCount() == 1; }));
    EXPECT_EQ(operationsOf(queue->snapshot()), QStringList{"anna's"});
    EXPECT_EQ(outbox(), queue) << "one queue for the whole run";
}

TEST_F(MutationOutboxProvidersTest, TheQueueSendsOnItsOwnOverTheSessionClient)
{
    signIn("anna@tavrik.kz");
    queueUnanswered("Раскрой");
    const QString key = outbox()->snapshot().pending.first().key;

    harness.site.clearRequests();
    harness.site.on("POST", completeRoute, completed);
    ASSERT_EQ(timers.running(), 1);
    EXPECT_EQ(timers.lastDelay(), MutationOutbox::firstPause);
    timers.fireAll();

    ASSERT_TRUE(waitUntil([&] { return outbox()->snapshot().isEmpty(); }));
    const auto resent = harness.site.requestsTo(completeRoute);
    ASSERT_EQ(resent.size(), 1);
    EXPECT_EQ(resent.first().json().value("idempotency_key").toString(), key);
    EXPECT_EQ(resent.first().header("Cookie"), QByteArray("sid=sid-anna@tavrik.kz"));
}

TEST_F(MutationOutboxProvidersTest, TheSnapshotProviderHoldsTheLatestPublishedSnapshot)
{
    signIn("anna@tavrik.kz");
    auto &container = *harness.container;
    std::optional<OutboxSnapshot> latest;
    const auto subscription =
        container.listen(mutationOutboxSnapshotProvider,
                         [&](const std::optional<OutboxSnapshot> &snapshot) { latest = snapshot; });

    queueUnanswered("Раскрой");
    ASSERT_TRUE(waitUntil([&] { return latest && latest->pendingCount() == 1; }));
    EXPECT_EQ(*latest, outbox()->snapshot());
}

// The queue's rules, each a scenario on the application's queue and what it leaves.
struct RuleCase
{
    const char *name;
    friend void PrintTo(const RuleCase &rule, std::ostream *out) { *out << rule.name; }
    std::function<void(MutationOutboxProvidersTest &)> act;
    int requests; // of the command path, since the site was last cleared
    int waiting;
    int refused;
};

class QueueRuleTest : public MutationOutboxProvidersTest,
                      public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(QueueRuleTest, Holds)
{
    GetParam().act(*this);
    // Whatever the rule let go has ended before the counts are taken.
    ASSERT_TRUE(waitUntil([&] { return !outbox()->isBusy(); }));
    EXPECT_EQ(commands().size(), GetParam().requests);
    EXPECT_EQ(outbox()->snapshot().pendingCount(), GetParam().waiting);
    EXPECT_EQ(outbox()->snapshot().rejectedCount(), GetParam().refused);
}

// Boris's queue waits from his earlier session; Anna, signed in meanwhile, left a read on its
// way. Its answer comes after Boris signed in again.
void lateAnswerOfAPreviousSession(MutationOutboxProvidersTest &t)
{
    t.signIn("boris");
    t.queueUnanswered("boris's");
    t.signOut();
    t.signIn("anna");
    t.harness.site.on("GET", heldRoute, FakeReply::stall());
    auto annasRead = t.client().callMethod(heldMethod);
    ASSERT_TRUE(waitUntil([&] { return t.harness.site.stalledCount() == 1; }));
    t.signOut();
    t.signIn("boris");
    ASSERT_EQ(t.outbox()->snapshot().pendingCount(), 1);
    t.harness.site.clearRequests();
    t.harness.site.on("POST", completeRoute, completed);

    t.harness.site.answerStalled(FakeReply::message("late"));
    awaitTask(std::move(annasRead));
    // Boris's own read comes after Anna's answer was told to the queue: it sends his command.
    t.read();
    ASSERT_TRUE(waitUntil([&] { return t.outbox()->snapshot().pendingCount() == 0; }));
    ASSERT_EQ(t.commands().size(), 1);
    EXPECT_EQ(t.commands().first().header("Cookie"), QByteArray("sid=sid-boris"));
}

// A keyring takes its time to save: a read answered meanwhile starts a run that must leave the
// command to the call that queued it.
void readAnsweredWhileTheCommandIsSaved(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    t.harness.site.on("POST", completeRoute, completed);
    t.store->writesReleased.close();
    auto completing = t.command("Раскрой");
    ASSERT_TRUE(waitUntil([&] { return t.outbox()->pendingCount() == 1; }));

    t.read();
    t.read(); // by its answer, the first one's has reached the queue
    t.store->writesReleased.open();
    awaitTask(std::move(completing));
}

void htmlPageIsNoAnswer(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    const FakeReply portal =
        FakeReply::raw(200, "<html><body>Sign in to Wi-Fi</body></html>", "text/html");
    t.harness.site.on("POST", completeRoute, portal);
    try {
        awaitTask(t.command("Раскрой"));
        ADD_FAILURE() << "a portal's page was taken for the server's answer";
    } catch (const MutationQueued &queued) {
        EXPECT_FALSE(queued.noConnection());
    }
    t.timers.fireAll(); // the queue's own try meets the page again
}

// The server fails the command while the reads go through: only the queue's schedule tries it,
// not each answer nor each return of the window to the front.
void serverErrorIsTriedOnTheSchedule(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    t.queueUnanswered("Раскрой");
    ASSERT_EQ(t.timers.running(), 1);
    EXPECT_EQ(t.timers.lastDelay(), MutationOutbox::firstPause);
    t.harness.site.on("POST", completeRoute, FakeReply::raw(500, "Internal Server Error"));
    t.timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return t.commands().size() == 2 && !t.outbox()->isBusy(); }));
    ASSERT_EQ(t.timers.running(), 1);
    EXPECT_EQ(t.timers.lastDelay(), 2 * MutationOutbox::firstPause);

    // Reads answered, and the window brought back to the front, again and again.
    for (int i = 0; i < 20; ++i) {
        t.read();
        sendDueQueuedCommands(*t.harness.container);
    }
    t.timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return t.commands().size() >= 3 && !t.outbox()->isBusy(); }));
    EXPECT_EQ(t.timers.lastDelay(), 4 * MutationOutbox::firstPause);
}

// The server asks for half a minute before the next request: the queue waits that, not its own
// shorter pause, and answers meanwhile do not shorten it.
void tooManyRequestsWaitsWhatTheServerAsks(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    t.queueUnanswered("Раскрой");
    t.harness.site.on(
        "POST", completeRoute,
        FakeReply::failure(429, "TooManyRequestsError").withHeader("Retry-After", "30"));
    t.timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return t.commands().size() == 2 && !t.outbox()->isBusy(); }));
    ASSERT_EQ(t.timers.running(), 1);
    EXPECT_EQ(t.timers.lastDelay(), std::chrono::seconds(30));
    for (int i = 0; i < 3; ++i) {
        t.read();
        sendDueQueuedCommands(*t.harness.container);
    }
    // The read after those answers shows that none of them started a run.
    t.read();
}

// The queue already waits out a pause (a command sent meanwhile found no connection) when the
// server answers the one it sent again by asking for half a minute: that wait replaces the shorter
// pause.
void tooManyRequestsDuringAPauseWaitsWhatTheServerAsks(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    t.queueUnanswered("Раскрой");
    t.harness.site.on("POST", completeRoute, [](const RecordedRequest &request) {
        return request.json().value("operation") == QJsonValue("Раскрой") ? FakeReply::stall()
                                                                          : FakeReply::drop();
    });
    t.timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return t.harness.site.stalledCount() == 1; }));
    EXPECT_THROW(awaitTask(t.command("Кромка")), MutationQueued);
    ASSERT_EQ(t.timers.running(), 1) << "the pause after the command that found no connection";
    ASSERT_LT(t.timers.lastDelay(), std::chrono::seconds(30));

    t.harness.site.answerStalled(
        FakeReply::failure(429, "TooManyRequestsError").withHeader("Retry-After", "30"));
    ASSERT_TRUE(waitUntil([&] { return t.commands().size() == 3 && !t.outbox()->isBusy(); }));
    ASSERT_EQ(t.timers.running(), 1);
    EXPECT_EQ(t.timers.lastDelay(), std::chrono::seconds(30));
}

// "Send now" does not wait out the pause.
void sendNowGoesAtOnce(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    t.queueUnanswered("Раскрой");
    t.harness.site.on("POST", completeRoute, completed);
    retryQueuedCommands(*t.harness.container);
    ASSERT_TRUE(waitUntil([&] { return t.outbox()->snapshot().pendingCount() == 0; }));
    EXPECT_EQ(t.timers.running(), 0) << "nothing is left to try";
}

void gatewayErrorOnTheFirstSendKeepsTheCommand(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    t.harness.site.on("POST", completeRoute, FakeReply::raw(503, "Service Unavailable"));
    EXPECT_THROW(awaitTask(t.command("Раскрой")), MutationQueued);
}

// An answer lost on its connection: the queue sends the command again on its own, with its key.
void ambiguousEndIsSentAgainOnItsOwn(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    t.harness.site.on("POST", completeRoute, completed);
    t.harness.site.dropOnceAfterReading("POST", completeRoute);
    try {
        awaitTask(t.command("Раскрой"));
        ADD_FAILURE() << "the command was not kept";
    } catch (const MutationQueued &queued) {
        EXPECT_FALSE(queued.noConnection()) << "the connection stood";
    }
    EXPECT_EQ(t.outbox()->snapshot().lastWaitReason, WaitReason::AnswerLost);
    t.timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return t.outbox()->snapshot().pendingCount() == 0; }));
    EXPECT_EQ(t.commands().last().json().value("idempotency_key"),
              t.commands().first().json().value("idempotency_key"));
}

void everyRefusedCommandIsKept(MutationOutboxProvidersTest &t)
{
    t.signIn("anna");
    for (int i = 1; i <= 25; ++i)
        t.queueUnanswered(QString::number(i));
    t.harness.site.on("POST", completeRoute,
                      FakeReply::message(QJsonObject{{"status", "blocked"}}));
    t.timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return t.outbox()->snapshot().pendingCount() == 0; }));
    const auto refused = t.outbox()->snapshot().rejected;
    ASSERT_EQ(refused.size(), 25);
    EXPECT_EQ(refused.first().command.params.value("operation"), QJsonValue("1"));
    // In their own entry, saved apart from the waiting commands.
    EXPECT_TRUE(waitUntil([&] {
        return t.store->document({t.harness.site.url(), "anna"}, OutboxEntry::Refused)
                   .value("rejected")
                   .toArray()
                   .size() == 25;
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, QueueRuleTest,
    ::testing::Values(
        RuleCase{"ALateAnswerOfAPreviousSessionSendsNothing", lateAnswerOfAPreviousSession, 1, 0,
                 0},
        RuleCase{"AReadAnsweredWhileTheCommandIsSavedMakesOneRequest",
                 readAnsweredWhileTheCommandIsSaved, 1, 0, 0},
        RuleCase{"APagesHtmlLeavesTheCommandWaiting", htmlPageIsNoAnswer, 2, 1, 0},
        RuleCase{"AServerErrorIsTriedOnTheScheduleNotPerRead", serverErrorIsTriedOnTheSchedule, 3,
                 1, 0},
        RuleCase{"SendNowGoesAtOnce", sendNowGoesAtOnce, 2, 0, 0},
        RuleCase{"TooManyRequestsWaitsWhatTheServerAsks", tooManyRequestsWaitsWhatTheServerAsks, 2,
                 1, 0},
        RuleCase{"TooManyRequestsDuringAPauseWaitsWhatTheServerAsks",
                 tooManyRequestsDuringAPauseWaitsWhatTheServerAsks, 3, 2, 0},
        RuleCase{"AGatewayErrorOnTheFirstSendKeepsTheCommand",
                 gatewayErrorOnTheFirstSendKeepsTheCommand, 1, 1, 0},
        RuleCase{"AnAmbiguousEndIsSentAgainOnItsOwn", ambiguousEndIsSentAgainOnItsOwn, 2, 0, 0},
        RuleCase{"TwentyFiveRefusedCommandsAreAllKept", everyRefusedCommandIsKept, 50, 0, 25}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrik::test::mutation_outbox_providers_test
