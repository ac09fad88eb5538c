/*
 * Checks what happens to a task between being ticked off and the site knowing about it. Completing
 * hides the task and starts a hand-fired timer; only when the timer fires does the POST go out,
 * and an undo or a failed reply puts the task back. The tests read the outcome from the
 * controller's list, the requests the site recorded and the published failure. Where a test
 * expects no request, it lets the site settle first, so one sent too early would be seen. A
 * session change and a quit send what is waiting without its timer firing.
 */
#include "features/tasks/application/tasks_controller.h"

#include "core/api/frappe_exception.h"
#include "core/design/states/error_message.h"
#include "core/design/theme/design_strings.h"
#include "features/tasks/application/send_waiting_tasks.h"
#include "features/tasks/application/task_failure_notifier.h"

#include "features/tasks/tasks_fixture.h"
#include "support/requests_settled.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;

class TasksControllerTest : public test::TasksTest
{
protected:
    void SetUp() override
    {
        TasksTest::SetUp();
        // Two names arrive as strings and one as a number, yet the tests expect the ids 41, 42 and
        // 43 alike, so both forms have to be read.
        site.on("GET", test::tasksPath,
                FakeReply::data(QJsonArray{test::taskRow("41", "A"), test::taskRow("42", "B"),
                                           test::taskRow(43, "C")}));
        site.on("POST", test::completeTaskPath, FakeReply::message(QJsonValue::Null));
        // The tests look tasks up in the held list, so it must have arrived first; a failed
        // assertion here skips the test body.
        ASSERT_TRUE(waitForList());
    }

    // The failure published for the screen, as its text.
    QString failure()
    {
        // A null pointer means nothing was published and becomes an empty string, which the tests
        // take as "no failure".
        const std::exception_ptr error = container->read(taskFailureProvider);
        return error ? errorMessageOf(error) : QString();
    }
};

TEST_F(TasksControllerTest, AsksForTheOpenTasksByDueDate)
{
    // The read made in SetUp; the test sends nothing of its own.
    const test::RecordedRequest list = site.requestsTo(test::tasksPath).first();
    EXPECT_EQ(
        list.queryValue("fields"),
        R"(["name","title","status","priority","due_date","assigned_to","reference_doctype","reference_docname"])");
    EXPECT_EQ(list.queryValue("filters"), R"([["status","in",["Backlog","Todo","In Progress"]]])");
    EXPECT_EQ(list.queryValue("order_by"), "due_date asc");
    EXPECT_EQ(list.queryValue("limit_start"), "0");
    EXPECT_EQ(list.queryValue("limit_page_length"), "50");
}

TEST_F(TasksControllerTest, ACompletionIsSentWhenItsTimerFiresWithTheTaskAsANumber)
{
    controller().completeLater(task(42));
    EXPECT_EQ(ids(), (QList<qint64>{41, 43}));
    EXPECT_EQ(manualTimers.lastDelay(), std::chrono::milliseconds(6000));
    // Settling first gives an early request time to be recorded, so the empty list below means
    // something.
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_TRUE(completions().isEmpty()) << "nothing before the timer";
    EXPECT_TRUE(controller().isWaiting(42));

    // Firing ends the waiting state at once, before the site has replied; from then on the
    // completion counts in requestsUnderWay().
    manualTimers.fireAll();
    EXPECT_FALSE(controller().isWaiting(42));
    ASSERT_TRUE(test::waitUntil([&] { return completions().size() == 1; }))
        << site.log().join(", ").toStdString();
    EXPECT_EQ(completions().first().body, R"({"task":42})");
    ASSERT_TRUE(test::waitUntil([&] { return controller().requestsUnderWay() == 0; }));
    EXPECT_EQ(ids(), (QList<qint64>{41, 43}));
    EXPECT_EQ(failure(), QString());
}

TEST_F(TasksControllerTest, UndoBeforeTheTimerSendsNothingAndPutsTheTaskBack)
{
    controller().completeLater(task(41));
    controller().completeLater(task(42));
    EXPECT_EQ(ids(), (QList<qint64>{43}));
    // Task 41 has left the list, so task() returns one with only its id set: the undo has to work
    // from the id alone.
    controller().undoComplete(task(41));
    controller().undoComplete(task(42));
    // A place is the index at the moment of hiding: 41 left index 0 of 41, 42, 43, then 42 left
    // index 0 of 42, 43. Undoing 41 gives 41, 43, and undoing 42 puts it at index 0 again, before
    // 41.
    EXPECT_EQ(ids(), (QList<qint64>{42, 41, 43})) << "each back at its old place, clamped";
    EXPECT_EQ(manualTimers.running(), 0) << "the timers are cancelled";
    manualTimers.fireAll();
    ASSERT_TRUE(test::waitUntilSettled(site));
    EXPECT_TRUE(completions().isEmpty());
}

TEST_F(TasksControllerTest, ARepeatedCompletionOrALateUndoChangesNothing)
{
    // Copied while the list still holds it, so the repeated calls pass the full task.
    const WorkTask b = task(42);
    controller().completeLater(b);
    controller().completeLater(b);
    EXPECT_EQ(manualTimers.running(), 1);
    // Set before the timer fires, so the request stays open while the late undo and the repeated
    // completion are tried.
    site.on("POST", test::completeTaskPath, FakeReply::stall());
    manualTimers.fireAll();
    ASSERT_TRUE(test::waitUntil([&] { return site.stalledCount() == 1; }));
    controller().undoComplete(b);
    EXPECT_EQ(ids(), (QList<qint64>{41, 43})) << "the undo is too late";
    controller().completeLater(b);
    EXPECT_EQ(manualTimers.running(), 0) << "still under way: not completed again";
    site.answerStalled(FakeReply::message(QJsonValue::Null));
    ASSERT_TRUE(test::waitUntil([&] { return controller().requestsUnderWay() == 0; }));
    EXPECT_EQ(ids(), (QList<qint64>{41, 43}));
    EXPECT_EQ(completions().size(), 1);
}

TEST_F(TasksControllerTest, AFailedCompletionPutsTheTaskBackAndPublishesWhy)
{
    // A refusal shows the server's own words; a dropped connection brings none, so the text for an
    // unconfirmed write is expected.
    const std::pair<FakeReply, QString> cases[] = {
        {FakeReply::failure(417, "ValidationError", {"Task 42 is already closed"}),
         "Task 42 is already closed"},
        {FakeReply::drop(), DesignStrings::current().writeUnconfirmed},
    };
    for (const auto &[reply, message] : cases) {
        site.on("POST", test::completeTaskPath, reply);
        controller().completeLater(task(42));
        manualTimers.fireAll();
        ASSERT_TRUE(test::waitUntil([&] { return !failure().isEmpty(); })) << message.toStdString();
        EXPECT_EQ(failure(), message);
        EXPECT_EQ(ids(), (QList<qint64>{41, 42, 43}));
        EXPECT_FALSE(controller().isWaiting(42));
        // Without this the next case's wait would end at once on the message left from this one.
        container->notifier(taskFailureProvider).clear();
    }
}

TEST_F(TasksControllerTest, ARefreshWhileWaitingKeepsTheTaskHidden)
{
    controller().completeLater(task(42));
    auto refreshing = controller().refresh();
    test::awaitTask(std::move(refreshing));
    EXPECT_EQ(ids(), (QList<qint64>{41, 43}));
    // One read from SetUp and one from the refresh, whose answer still contained task 42.
    EXPECT_EQ(site.requestsTo(test::tasksPath).size(), 2);
    controller().undoComplete(task(42));
    EXPECT_EQ(ids(), (QList<qint64>{41, 42, 43}));
}

TEST_F(TasksControllerTest, ANewSessionSendsWaitingCompletionsAtOnceThroughTheOldOne)
{
    test::FakeSite other;
    other.on("GET", test::tasksPath, FakeReply::data(QJsonArray{}));
    other.on("POST", test::completeTaskPath, FakeReply::message(QJsonValue::Null));
    controller().completeLater(task(42));
    // Switched before the invalidation, because the client's override reads currentSite when it
    // builds a new client.
    currentSite = &other;
    container->invalidate(frappeClientProvider);
    container->read(tasksControllerProvider); // the screen watching it
    ASSERT_TRUE(test::waitUntil([&] { return completions().size() == 1; }));
    EXPECT_EQ(completions().first().body, R"({"task":42})");
    // Both sites must be quiet before the next check, or a completion still on its way to the new
    // one would be missed. completions() looks at the old site only.
    ASSERT_TRUE(test::waitUntilSettled({&site, &other}));
    EXPECT_TRUE(other.requestsTo(test::completeTaskPath).isEmpty());
    EXPECT_EQ(manualTimers.running(), 0);
    ASSERT_TRUE(waitForList());
    // Leaves room for anything late from the old session to reach the list, which must stay empty.
    test::drainEvents(5);
    EXPECT_EQ(ids(), QList<qint64>{}) << "the new session's list";
}

TEST_F(TasksControllerTest, QuittingSendsWaitingCompletionsBeforeItReturns)
{
    controller().completeLater(task(41));
    controller().completeLater(task(43));
    sendWaitingTasks(*container, std::chrono::seconds(3));
    // Checked without a wait: both requests must have reached the site by the time the call
    // returns, in the order the tasks were completed.
    ASSERT_EQ(completions().size(), 2);
    EXPECT_EQ(completions()[0].body, R"({"task":41})");
    EXPECT_EQ(completions()[1].body, R"({"task":43})");
}

TEST_F(TasksControllerTest, QuittingWaitsForAStallingSiteUntilTheLimitPasses)
{
    site.on("POST", test::completeTaskPath, FakeReply::stall());
    controller().completeLater(task(41));
    // Differs from the 6000 ms of a completion's timer, so the watch below can tell from the last
    // delay that the quit has started its own timer.
    const std::chrono::milliseconds limit = std::chrono::minutes(1);
    // Runs inside the quit's own event loop: once the completion is held by the site, the
    // limit passes.
    bool limitPassed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Fires once, and only when the request is held and the limit's timer is the last one
        // started; firing sooner could end the wait before there was anything to wait for.
        if (limitPassed || site.stalledCount() != 1 || manualTimers.lastDelay() != limit)
            return;
        limitPassed = true;
        manualTimers.fireAll();
    });
    watch.start(5);
    QElapsedTimer elapsed;
    elapsed.start();

    sendWaitingTasks(*container, limit);

    EXPECT_TRUE(limitPassed) << "it waited for the completion";
    // Only a hang is bounded: a wait on anything but the limit lasts the whole minute.
    EXPECT_LT(elapsed.elapsed(), 30000) << "it returned when the limit passed";
    // Still unanswered, so it was the limit and not a reply that ended the wait.
    EXPECT_EQ(site.stalledCount(), 1);
}

} // namespace
} // namespace tavrik
