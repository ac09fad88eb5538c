/*
 * Drives the task list, the command queue and the session against a fake site, and checks what
 * becomes of a task completion still in its undo time when the session is given up. A sign-out or
 * a new sign-in sends it first under the old cookie, and a stalled send holds the sign-out only up
 * to a limit. A completion caught by a session the server has ended goes out under the next one.
 * Tests call start() before anything else, then completeAndWait(), and judge the result by the
 * requests the site recorded.
 */
#include "core/auth/waiting_writes.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/tasks/application/send_waiting_tasks.h"
#include "features/tasks/application/tasks_controller.h"

#include "features/tasks/tasks_fixture.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;

const QString logoutPath = QStringLiteral("/api/method/logout");
const QString loginPath = QStringLiteral("/api/method/login");

// Signed in as Dana with the task list open, wired as the application wires the tasks and the
// command queue into the session, with timers that fire only when the test says so.
class TasksLeavingTheSession : public ::testing::Test
{
protected:
    void start(std::chrono::milliseconds limit = std::chrono::seconds(3))
    {
        harness.routeSignIn(QStringLiteral("sid-dana"), QStringLiteral("dana@tavrik.kz"));
        harness.site.on("GET", test::tasksPath, listReply);
        harness.site.on("POST", test::completeTaskPath, FakeReply::message(QJsonValue::Null));
        // Credentials are stored before the container starts, so the session settles as signed in
        // without the test calling signIn().
        harness.storeSession(
            SessionCredentials{QStringLiteral("dana@tavrik.kz"), QStringLiteral("sid-dana")});
        std::vector<Override> overrides = waitingTaskOverrides();
        for (Override &queue : commandQueueOverrides())
            overrides.push_back(std::move(queue));
        // Both the undo time and the sign-out limit run on these manual timers, so a completion
        // stays waiting however slowly the test runs.
        overrides.push_back(completionTimersProvider.overrideWithValue(timers.timers()));
        overrides.push_back(waitingWritesLimitProvider.overrideWithValue(limit));
        container = &harness.start(std::move(overrides));
        ASSERT_TRUE(harness.settledSession().valueOrNull()->isSignedIn());
        container->read(tasksControllerProvider); // the task screen watching it
        // The list must have finished loading here, because completeAndWait() takes a row out of
        // it by index.
        ASSERT_TRUE(test::waitUntil([&] {
            const AsyncValue<QList<WorkTask>> tasks = container->read(tasksControllerProvider);
            return tasks.hasValue() && !tasks.isLoading();
        }));
        // Start-up requests are dropped, so that the counts and positions checked later cover only
        // what the test itself causes.
        harness.site.clearRequests();
    }

    // Completes task 42; its request waits for the undo time.
    void completeAndWait()
    {
        TasksController &tasks = container->notifier(tasksControllerProvider);
        const AsyncValue<QList<WorkTask>> list = container->read(tasksControllerProvider);
        // Index 1 is the second row of listReply, whose text name "42" is read as the number 42.
        tasks.completeLater(list.valueOrNull()->at(1));
        ASSERT_TRUE(tasks.isWaiting(42));
    }

    // Gives -1 for an entry that is not in the log. A missing completion would then seem earlier
    // than any other request, so the caller first asserts that both entries exist.
    int indexOf(const QString &entry) const { return harness.site.log().indexOf(entry); }

    // The server ends Dana's first session: a request that comes with it is refused (401).
    void endFirstSession()
    {
        // The reply is captured by value because the handler runs long after this function has
        // returned. Requests with another cookie still get the normal reply, so the same routes
        // serve the next session.
        const auto refusedOr = [](FakeReply reply) {
            return [reply](const test::RecordedRequest &request) {
                return request.header("Cookie") == QByteArray("sid=sid-dana")
                           ? FakeReply::failure(401, "AuthenticationError")
                           : reply;
            };
        };
        harness.site.on("GET", test::tasksPath, refusedOr(listReply));
        harness.site.on("POST", test::completeTaskPath,
                        refusedOr(FakeReply::message(QJsonValue::Null)));
    }

    // The whole Cookie header is compared, so "sid=sid-dana" does not also pick up requests sent
    // with "sid=sid-dana-2".
    QList<test::RecordedRequest> completionsWith(const QByteArray &cookie) const
    {
        QList<test::RecordedRequest> found = harness.site.requestsTo(test::completeTaskPath);
        found.removeIf([&](const test::RecordedRequest &request) {
            return request.header("Cookie") != cookie;
        });
        return found;
    }

    const FakeReply listReply =
        FakeReply::data(QJsonArray{test::taskRow("41", "A"), test::taskRow("42", "B")});
    test::SessionHarness harness;
    test::ManualTimers timers;
    // Null until start() has run; it then points at the container started by the harness and is
    // not owned here.
    Container *container = nullptr;
};

struct LeaveCase
{
    const char *name;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const LeaveCase &c, std::ostream *out) { *out << c.name; }
    // How the session is given up, and the first request of the session after it.
    std::function<QCoro::Task<>(test::SessionHarness &)> leave;
    QString after;
};

// Adds GetParam() to the shared fixture, which stays usable for the plain TEST_F tests below.
class LeaveTest : public TasksLeavingTheSession, public ::testing::WithParamInterface<LeaveCase>
{
};

// Leaving while the undo time is still running must send the completion at once, under Dana's
// cookie and ahead of the first request that gives her session up.
TEST_P(LeaveTest, AWaitingCompletionGoesThroughItsSessionBeforeTheSessionIsGivenUp)
{
    start();
    completeAndWait();

    test::awaitTask(GetParam().leave(harness));

    const QString completion = "POST " + test::completeTaskPath;
    // Exactly one request is asserted here because first() below needs a non-empty list.
    ASSERT_EQ(harness.site.requestsTo(test::completeTaskPath).size(), 1)
        << harness.site.log().join(", ").toStdString();
    EXPECT_EQ(harness.site.requestsTo(test::completeTaskPath).first().header("Cookie"),
              QByteArray("sid=sid-dana"));
    // Sent directly, the body holds the task alone; the completion that goes out after a later
    // sign-in also carries an idempotency_key.
    EXPECT_EQ(harness.site.requestsTo(test::completeTaskPath).first().body, R"({"task":42})");
    ASSERT_GE(indexOf(GetParam().after), 0) << harness.site.log().join(", ").toStdString();
    EXPECT_LT(indexOf(completion), indexOf(GetParam().after));
    // Its undo time would have run out by now: whatever timer it left behind fires.
    timers.fireAll();
    // The site has to come to rest before the second count, or a duplicate still on its way would
    // be missed.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(harness.site.requestsTo(test::completeTaskPath).size(), 1) << "sent once";
}

// The case names become test name suffixes, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Leaving, LeaveTest,
                         ::testing::Values(LeaveCase{"SignOut",
                                                     [](test::SessionHarness &harness) {
                                                         return harness.controller().signOut();
                                                     },
                                                     "GET " + logoutPath},
                                           LeaveCase{"SignInAsSomeoneElse",
                                                     [](test::SessionHarness &harness) {
                                                         harness.routeSignIn(
                                                             QStringLiteral("sid-erlan"),
                                                             QStringLiteral("erlan@tavrik.kz"));
                                                         return harness.controller().signIn(
                                                             harness.site.url(),
                                                             QStringLiteral("erlan"),
                                                             QStringLiteral("pw"));
                                                     },
                                                     "POST " + loginPath}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TasksLeavingTheSession, AStalledCompletionHoldsTheSignOutUntilTheLimitPasses)
{
    // 800 ms differs from the default of 3 s, so the lastDelay() check proves that the given limit
    // is the one in use.
    start(std::chrono::milliseconds(800));
    harness.site.on("POST", test::completeTaskPath, FakeReply::stall());
    completeAndWait();

    // The sign-out is started without being awaited, since it cannot finish until this test fires
    // the timer. The shared outcome records its end or its error.
    auto signingOut = std::make_shared<test::detail::Outcome<void>>();
    test::detail::capture(harness.controller().signOut(), signingOut);
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    // The completion reached the site and is held there: the sign-out waits for it, on a
    // limit of the given length.
    EXPECT_FALSE(signingOut->done);
    EXPECT_TRUE(harness.site.requestsTo(logoutPath).isEmpty());
    EXPECT_EQ(timers.lastDelay(), std::chrono::milliseconds(800));

    timers.fireAll(); // the limit passes
    ASSERT_TRUE(test::waitUntil([&] { return signingOut->done; })) << "no longer than the limit";
    EXPECT_FALSE(signingOut->error);
    // Still one stalled request: the sign-out went on because the limit passed, not because the
    // completion was answered.
    EXPECT_EQ(harness.site.stalledCount(), 1);
    EXPECT_EQ(harness.site.requestsTo(logoutPath).size(), 1);
    EXPECT_FALSE(harness.container->read(sessionProvider).valueOrNull()->isSignedIn());
}

// Here the old session can no longer carry the completion, so it must survive the forced sign-out
// and go out once under the new cookie.
TEST_F(TasksLeavingTheSession, ACompletionWaitingWhenTheServerEndsTheSessionGoesAfterTheNextSignIn)
{
    start();
    completeAndWait();
    endFirstSession();

    // A read of the ended session is refused, which signs Dana out.
    test::awaitTask(container->notifier(tasksControllerProvider).refresh());
    ASSERT_TRUE(test::waitUntil([&] {
        const AsyncValue<Session> session = container->read(sessionProvider);
        return session.valueOrNull() && !session.valueOrNull()->isSignedIn();
    }));
    EXPECT_FALSE(container->notifier(tasksControllerProvider).isWaiting(42));

    // A new sid for the same user lets the cookie tell which of Dana's two sessions a completion
    // went with.
    harness.routeSignIn(QStringLiteral("sid-dana-2"), QStringLiteral("dana@tavrik.kz"));
    test::awaitTask(harness.controller().signIn(harness.site.url(), QStringLiteral("dana"),
                                                QStringLiteral("pw")));
    container->read(tasksControllerProvider); // the task screen reading the list

    ASSERT_TRUE(test::waitUntil([&] { return !completionsWith("sid=sid-dana-2").isEmpty(); }))
        << harness.site.log().join(", ").toStdString();
    const QJsonObject sent = completionsWith("sid=sid-dana-2").first().json();
    EXPECT_EQ(sent.value("task"), QJsonValue(42));
    EXPECT_FALSE(sent.value("idempotency_key").toString().isEmpty());
    EXPECT_EQ(completionsWith("sid=sid-dana-2").size(), 1);
    // The log has not been cleared since start(), so this covers the time before the refusal as
    // well.
    EXPECT_TRUE(completionsWith("sid=sid-dana").isEmpty()) << "nothing went with the ended session";
}

} // namespace
} // namespace tavrik
