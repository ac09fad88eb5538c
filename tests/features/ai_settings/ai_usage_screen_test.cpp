/*
 * Drives the AI settings screen against a fake site and checks both what it shows and which
 * requests it sends. A test first registers its routes, then calls startScaled for the signed-in
 * container with shortened poll timing, then show, which builds the screen and so sets off the
 * loads. Results are awaited as conditions; fixed waits serve only to prove that no further
 * request comes. The fixture records when each last-run request arrived, and the polling test
 * compares that with the moment the run was answered.
 */
#include "ai_settings_fixture.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/theme_host.h"
#include "features/ai_settings/application/assistant_check_controller.h"
#include "features/ai_settings/data/assistant_check_repository.h"
#include "features/ai_settings/presentation/ai_failure_row.h"
#include "features/ai_settings/presentation/ai_settings_screen.h"
#include "features/ai_settings/presentation/assistant_check_section.h"
#include "features/ai_settings/presentation/prompt_breakdown_section.h"
#include "support/layout_faults.h"
#include "support/requests_settled.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::ai_usage_screen_test {

using namespace std::chrono_literals;
using test::FakeReply;
using test::RecordedRequest;
using Check = AssistantCheckRepository;
using Repo = AiSettingsRepository;

// The check's timing scaled down: polls 150 ms apart, given up after 1.5 s (or, where a test
// must not reach it on a loaded machine, after a minute).
constexpr auto pollInterval = 150ms;
// Ten poll intervals, so several polls fit in before the check gives up.
constexpr auto giveUpAfter = 1500ms;
constexpr auto neverGiveUp = 60s;

// Only the first scenario passes, so any report with at least one scenario reads as "Passed 1 of
// N". With zero scenarios the list is present but empty.
QJsonObject runReport(const QString &status, int scenarios = 2)
{
    QJsonArray list;
    for (int i = 0; i < scenarios; ++i)
        list.append(QJsonObject{{"id", QString("s%1").arg(i)},
                                {"name", QString("Quote for a wardrobe %1").arg(i)},
                                {"passed", i == 0},
                                {"duration_ms", 1500},
                                {"reason", i == 0 ? QJsonValue() : QJsonValue("Wrong price")}});
    // The time carries no zone, so it is shown as 09:07 whatever zone the machine is in.
    return {{"status", status}, {"scenarios", list}, {"last_run_at", "2026-03-05T09:07:00"}};
}

// The x of the leftmost pixel of a button's own label (what it holds, such as a spinner, left
// out), or -1 for none.
int labelLeft(QPushButton &button)
{
    QImage shot(button.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    // The flags leave out DrawChildren, so child widgets such as the spinner are not painted and
    // cannot be taken for the label.
    button.render(&shot, {}, {}, QWidget::DrawWindowBackground);
    // Samples the button's own colour near the right edge at mid height, where neither label nor
    // rounded corner should reach. The search below counts every other colour as label, so it
    // needs a flat fill along the middle rows.
    const QRgb fill = shot.pixel(button.width() - 2, button.height() / 2);
    // Goes column by column, so the first differing pixel is also the leftmost. The 12 rows at the
    // top and bottom are skipped to keep edges and corners out; a button 24 pixels high or less
    // has no rows left and gives -1.
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 12; y < shot.height() - 12; ++y)
            if (shot.pixel(x, y) != fill)
                return x;
    return -1;
}

// Leaves out total_tokens on purpose of the sum: 1200 + 5400 + 2100 = 8700, with 5400.7 cut to
// 5400. HISTORY has an empty label, so its shown name must come from the table.
QJsonObject breakdown()
{
    return {
        {"last_prompt",
         QJsonObject{
             {"items", QJsonArray{QJsonObject{{"id", "system_instruction"}, {"tokens", 1200}},
                                  QJsonObject{{"id", "HISTORY"}, {"label", ""}, {"tokens", 5400.7}},
                                  QJsonObject{{"id", "tools"}, {"tokens", 2100}}}}}},
        {"weekly_summary", QJsonObject{{"total_turns", 40},
                                       {"primary_model_turns", 23},
                                       {"reserve_turns", 17},
                                       {"avg_duration_seconds", 1.54}}}};
}

class AiUsageScreenTest : public test::AiSettingsSiteTest
{
protected:
    // Declared in the derived fixture, so it is destroyed before the base, whose harness holds the
    // container the screen was given. Resetting it is how a test leaves the screen.
    std::unique_ptr<AiSettingsScreen> screen;
    QElapsedTimer clock;
    // One entry for each last-run request in order of arrival, in milliseconds on clock. Index 0
    // is the load and index 1 the first poll.
    QList<qint64> lastRunTimes;

    // The last run answers in turn with the replies given (the last one repeating).
    void routeLastRun(QList<FakeReply> replies)
    {
        // Shared, so that copies of the handler still take from one queue.
        auto queue = std::make_shared<QList<FakeReply>>(std::move(replies));
        harness.site.on("GET", path(Check::lastRunPath), [this, queue](const RecordedRequest &) {
            lastRunTimes.append(clock.elapsed());
            // The last reply is never removed, which makes it repeat for all later requests. The
            // list must hold at least one reply, as first() needs an element.
            return queue->size() > 1 ? queue->takeFirst() : queue->first();
        });
    }

    Container &startScaled(const QString &language = QStringLiteral("en"),
                           std::chrono::milliseconds giveUp = giveUpAfter)
    {
        // Started before any request can arrive, because the last-run handler reads it.
        clock.start();
        const QString user = QStringLiteral("owner@tavrik.kz");
        // The stored session and the logged-user route name the same user, and both are in place
        // before the harness starts.
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
        harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{language}),
             assistantCheckControllerProvider.overrideWith([giveUp] {
                 // giveUp is captured by value because the factory runs later, after this
                 // function's argument is gone.
                 return std::make_unique<AssistantCheckController>(
                     AssistantCheckController::Timing{pollInterval, giveUp});
             })});
        harness.settledSession();
        return *harness.container;
    }

    // A failed assertion here returns only from show and not from the calling test, which then
    // carries on without the sections.
    void show(QSize size = {760, 1400})
    {
        screen = std::make_unique<AiSettingsScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        ASSERT_TRUE(test::waitUntil([&] { return section() && breakdownSection(); }));
    }

    AssistantCheckSection *section() const { return screen->findChild<AssistantCheckSection *>(); }
    PromptBreakdownSection *breakdownSection() const
    {
        return screen->findChild<PromptBreakdownSection *>();
    }
    // Gives null while the section or the named widget is missing, so it can be polled inside
    // waitUntil and used to check absence.
    template<typename W> W *inCheck(const QString &name) const
    {
        return section() ? section()->findChild<W *>(name) : nullptr;
    }
    template<typename W> W *inBreakdown(const QString &name) const
    {
        return breakdownSection() ? breakdownSection()->findChild<W *>(name) : nullptr;
    }
    // Has no null check: it relies on show having waited for the section.
    QPushButton *runButton() const { return section()->runButton(); }

    void expectLaidOut(const QString &name) const
    {
        // The qualifier is needed, since the member of the same name hides the free function.
        test::expectLaidOut(*screen, "ai-usage-" + name);
    }
};

TEST_F(AiUsageScreenTest, OpeningAsksEachOnceAndReopeningOnlyTheLastRunAgain)
{
    routeAi();
    harness.site.on("GET", path(Repo::promptBreakdownPath), FakeReply::message(breakdown()));
    routeLastRun({FakeReply::message(runReport("completed"))});
    startScaled();
    show();
    // The two sections load through separate requests and may finish in either order, so each is
    // awaited by itself.
    ASSERT_TRUE(test::waitUntil([&] { return inCheck<QWidget>("checkResults"); }));
    ASSERT_TRUE(test::waitUntil([&] { return inBreakdown<QWidget>("breakdownReport"); }));
    EXPECT_EQ(calls(Repo::promptBreakdownPath).size(), 1);
    EXPECT_EQ(calls(Check::lastRunPath).size(), 1);

    EXPECT_EQ(inBreakdown<TextBlock>("breakdownTotal")->text(), "8 700 tokens");
    auto *heaviest = breakdownSection()->findChild<QWidget *>("breakdownItem:HISTORY");
    ASSERT_TRUE(heaviest);
    EXPECT_EQ(heaviest->findChild<TextBlock *>("breakdownItemLabel")->text(), "Conversation");
    EXPECT_EQ(heaviest->findChild<TextBlock *>("breakdownItemTokens")->text(), "5 400");
    EXPECT_EQ(heaviest->findChild<StatusChip *>()->label(), "heaviest");
    // Exactly one chip in the whole section: the other items must not be marked.
    EXPECT_EQ(breakdownSection()->findChildren<StatusChip *>().size(), 1);
    // 23 of 40 turns is 57.5 percent, and the half rounds up to 58.
    EXPECT_EQ(inBreakdown<TextBlock>("weeklyPrimary")->text(), "23 (58%)");
    EXPECT_EQ(inBreakdown<TextBlock>("weeklyAverage")->text(), "1.5 s");
    EXPECT_EQ(inCheck<TextBlock>("checkPassed")->text(), "Passed 1 of 2");
    EXPECT_EQ(inCheck<TextBlock>("checkLastRun")->text(), "last run 09:07");
    expectLaidOut("loaded-light-wide");

    screen.reset();
    // Lets deferred deletions and other queued work of the old screen finish before a new one is
    // built.
    test::drainEvents();
    show();
    ASSERT_TRUE(test::waitUntil([&] { return calls(Check::lastRunPath).size() == 2; }));
    // Waits for the site to go quiet, so that a second breakdown request would already be counted
    // below.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(inBreakdown<QWidget>("breakdownReport"));
    EXPECT_EQ(calls(Repo::promptBreakdownPath).size(), 1);
}

TEST_F(AiUsageScreenTest, RunPollsApartOneAtATimeUntilTheRunEnds)
{
    routeAi();
    harness.site.on("GET", path(Repo::promptBreakdownPath), FakeReply::message(QJsonArray()));
    // In order: the load finds no run, the first poll hangs, the next says running and the last
    // says completed. Only the last has three scenarios, which makes its arrival recognisable.
    routeLastRun({FakeReply::message(QJsonObject()), FakeReply::stall(),
                  FakeReply::message(runReport("running")),
                  FakeReply::message(runReport("completed", 3))});
    qint64 runAnswered = 0;
    harness.site.on("POST", path(Check::runPath), [&](const RecordedRequest &) {
        runAnswered = clock.elapsed();
        return FakeReply::message(runReport("running", 0));
    });
    // The two fixed waits take 750 ms each, together already the whole normal limit, so giving up
    // is moved out of reach.
    startScaled(QStringLiteral("en"), neverGiveUp);
    show();
    ASSERT_TRUE(test::waitUntil([&] { return runButton()->isEnabled(); }));
    EXPECT_TRUE(inCheck<QWidget>("checkNotRun"));
    ASSERT_TRUE(test::waitUntil([&] { return inBreakdown<TextBlock>("breakdownEmptyTitle"); }));

    runButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return calls(Check::runPath).size() == 1; }));
    EXPECT_TRUE(calls(Check::runPath).first().body.isEmpty());
    ASSERT_TRUE(test::waitUntil([&] { return inCheck<QWidget>("checkProgress"); }));
    EXPECT_FALSE(runButton()->isEnabled());
    EXPECT_EQ(runButton()->text(), "Running check...");
    EXPECT_TRUE(inCheck<QWidget>("checkRunSpinner"));
    // The running label starts clear of the spinner before it.
    EXPECT_GE(labelLeft(*runButton()), inCheck<QWidget>("checkRunSpinner")->geometry().right() + 8);
    expectLaidOut("running-light-wide");

    // The first poll stalls: no second request while it is in flight.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    // Five intervals pass with the poll still open. A timer that ignored the open request would
    // have sent more by now.
    QTest::qWait(5 * pollInterval.count());
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(calls(Check::lastRunPath).size(), 2);
    // Answering running lets the polling go on to the two replies left in the queue.
    harness.site.answerStalled(FakeReply::message(runReport("running")));
    ASSERT_TRUE(test::waitUntil([&] {
        return inCheck<QWidget>("checkPassed") &&
               inCheck<TextBlock>("checkPassed")->text() == "Passed 1 of 3";
    }));
    // Another five intervals show that a completed run ends the polling. A further poll would get
    // the repeated last reply and raise the count to five.
    QTest::qWait(5 * pollInterval.count());
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(calls(Check::lastRunPath).size(), 4); // load, stalled, running, completed
    EXPECT_TRUE(runButton()->isEnabled());
    EXPECT_FALSE(inCheck<QWidget>("checkProgress"));
    // The first poll waits one interval after the start was answered (a loaded machine only
    // delays it further, so later gaps are not measured: they shrink when one answer is late).
    EXPECT_GE(lastRunTimes.at(1) - runAnswered, pollInterval.count() * 95 / 100);
}

TEST_F(AiUsageScreenTest, LeavingTheScreenStopsPollingAndDropsALateAnswer)
{
    routeAi();
    harness.site.on("GET", path(Repo::promptBreakdownPath), FakeReply::message(breakdown()));
    // The load itself reports a running check, so polling begins without a press of the button.
    routeLastRun({FakeReply::message(runReport("running")), FakeReply::stall()});
    // Not about giving up: a loaded machine must not reach it before the stalled poll.
    startScaled(QStringLiteral("en"), neverGiveUp);
    show();
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    // Read only while the screen is alive; the pointer is not used after the reset below.
    const auto *controller = &harness.container->notifier(assistantCheckControllerProvider);
    EXPECT_TRUE(controller->isPolling());
    screen.reset();
    QTest::qWait(4 * pollInterval.count());
    // An answer that would keep a live check polling.
    harness.site.answerStalled(FakeReply::message(runReport("running")));
    // Time enough for a poll set off by the late answer to arrive and be counted.
    QTest::qWait(4 * pollInterval.count());
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    // The load and the stalled poll, and nothing after the screen was left.
    EXPECT_EQ(calls(Check::lastRunPath).size(), 2);
}

TEST_F(AiUsageScreenTest, GivingUpShowsTheNoticeKeepsTheScenariosAndSendsNoMore)
{
    routeAi();
    harness.site.on("GET", path(Repo::promptBreakdownPath), FakeReply::message(breakdown()));
    // The single reply repeats, so the run never ends and only the time limit can stop the
    // polling.
    routeLastRun({FakeReply::message(runReport("running"))});
    startScaled();
    show();
    // Allows 4500 ms: the 1500 ms limit plus 3000 ms of slack for a slow machine.
    ASSERT_TRUE(test::waitUntil([&] { return inCheck<QWidget>("checkTimedOut"); },
                                static_cast<int>(giveUpAfter.count()) + 3000));
    // The load and at least one poll: how many more fit into the time before giving up depends
    // on how busy the machine is, so only the polling itself is asserted.
    const qsizetype asked = calls(Check::lastRunPath).size();
    EXPECT_GE(asked, 2);
    EXPECT_TRUE(inCheck<QWidget>("checkResults"));
    // The last report still said running, yet the button is free again, so a check that timed out
    // can be restarted.
    EXPECT_TRUE(runButton()->isEnabled());
    EXPECT_EQ(runButton()->text(), "Run");
    EXPECT_FALSE(inCheck<QWidget>("checkProgress"));
    expectLaidOut("timed-out-light-wide");
    QTest::qWait(5 * pollInterval.count());
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    // Compared with the count taken at the notice, since the number of polls before it varies.
    EXPECT_EQ(calls(Check::lastRunPath).size(), asked);
}

TEST_F(AiUsageScreenTest, AFailedStartShowsTheServerTextAndTryAgainRunsAgain)
{
    routeAi();
    harness.site.on("GET", path(Repo::promptBreakdownPath), FakeReply::message(breakdown()));
    routeLastRun({FakeReply::message(runReport("completed"))});
    harness.site.on("POST", path(Check::runPath),
                    FakeReply::failure(417, "frappe.exceptions.ValidationError",
                                       {"A check is already running"}));
    // With the interface in Russian the server's English text must still appear exactly as sent.
    startScaled("ru");
    show();
    ASSERT_TRUE(test::waitUntil([&] { return runButton()->isEnabled(); }));
    runButton()->click();
    AiFailureRow *error = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (error = section()->findChild<AiFailureRow *>()); }));
    EXPECT_EQ(error->message(), "A check is already running");
    expectLaidOut("failed-ru-wide");
    // Becomes null once the row is deleted, which later tells a new row from the old one.
    const QPointer<AiFailureRow> first(error);
    // Pressed again once the check takes presses again (a press within a double click of the
    // first is part of it).
    ASSERT_TRUE(test::waitUntil([&] { return runButton()->isEnabled(); }));
    // Looked up again because the row may have been rebuilt during the wait.
    error = section()->findChild<AiFailureRow *>();
    ASSERT_NE(error, nullptr);
    error->retryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return calls(Check::runPath).size() == 2; }));
    // The second start fails the same way; its answer is in before the fixture goes.
    ASSERT_TRUE(test::waitUntil([&] {
        // The old row must be gone as well, or it would satisfy the search before the second
        // answer arrived.
        return !first && section()->findChild<AiFailureRow *>() && runButton()->isEnabled();
    }));
}

TEST_F(AiUsageScreenTest, AFailedRunShowsItsReasonOrTheGenericText)
{
    routeAi();
    harness.site.on("GET", path(Repo::promptBreakdownPath), FakeReply::message(breakdown()));
    QJsonObject failed = runReport("failed");
    // An empty reason counts as no reason, so the generic text is shown. The "Wrong price" of the
    // failed scenario must not take its place.
    failed.insert("reason", "");
    routeLastRun({FakeReply::message(failed)});
    startScaled();
    show();
    AiFailureRow *error = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (error = section()->findChild<AiFailureRow *>()); }));
    EXPECT_EQ(error->message(), "Something went wrong.");
}

TEST_F(AiUsageScreenTest, BreakdownFailuresShowTheCardAndTryAgainAsksAgain)
{
    routeAi();
    harness.site.on("GET", path(Repo::promptBreakdownPath),
                    FakeReply::failure(403, "frappe.exceptions.PermissionError",
                                       {"Not permitted to read usage"}));
    routeLastRun({FakeReply::message(runReport("completed"))});
    startScaled("kk");
    // Installed before the screen is built, so it is dark from its first paint.
    ThemeHost::instance().install(AppTheme::dark());
    show({700, 1400});
    AiFailureRow *error = nullptr;
    ASSERT_TRUE(
        test::waitUntil([&] { return (error = breakdownSection()->findChild<AiFailureRow *>()); }));
    EXPECT_EQ(error->message(), "Not permitted to read usage");
    // A refused load is not repeated by itself; only the button asks again.
    EXPECT_EQ(calls(Repo::promptBreakdownPath).size(), 1);
    expectLaidOut("failed-kk-dark-narrow");

    // A last prompt that is a list is a failure too.
    harness.site.on("GET", path(Repo::promptBreakdownPath),
                    FakeReply::message(QJsonObject{{"last_prompt", QJsonArray()}}));
    error->retryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return calls(Repo::promptBreakdownPath).size() >= 2; }));
    // Waits for the message to change and not just for a row, as the old failure could still be on
    // view.
    ASSERT_TRUE(test::waitUntil([&] {
        auto *shown = breakdownSection()->findChild<AiFailureRow *>();
        return shown && shown->message() != "Not permitted to read usage";
    }));
    // The failing breakdown leaves the check beside it untouched. Kazakh puts the total first: one
    // passed out of two.
    EXPECT_EQ(inCheck<TextBlock>("checkPassed")->text(), "2-ден 1 өтті");

    harness.site.on("GET", path(Repo::promptBreakdownPath), FakeReply::message(breakdown()));
    breakdownSection()->findChild<AiFailureRow *>()->retryButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return inBreakdown<QWidget>("breakdownReport"); }));
    // Kazakh writes a decimal comma.
    EXPECT_EQ(inBreakdown<TextBlock>("weeklyAverage")->text(), "1,5 с");
    expectLaidOut("loaded-kk-dark-narrow");
}

} // namespace tavrik::test::ai_usage_screen_test
