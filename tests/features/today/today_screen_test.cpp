/*
 * Runs the Today screen as a real widget against a fake site and checks what it shows, requests
 * and opens. SetUp() registers empty replies; a test overrides those it cares about and then calls
 * show(), which builds the container and screen and waits for figures and events to load.
 * Afterwards the tests press buttons or keys and read the outcome back from the widgets, the
 * router, the outbox and the recorded requests. Replies must be set before the action that
 * triggers the request, and a check that no request was sent comes after waiting for the site to
 * settle.
 */
#include "features/today/presentation/today_screen.h"

#include "core/api/http_client_providers.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/centered_message.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/time/clock_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/today/application/events_controller.h"
#include "features/today/application/today_summary_provider.h"
#include "features/today/data/events_repository.h"
#include "features/today/data/today_repository.h"
#include "features/today/presentation/event_card.h"
#include "features/today/presentation/events_feed.h"
#include "l10n/app_localizations.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/double_click_interval.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/shown_text.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace tavrik::test::today_screen_test {

const QString summaryRoute = "/api/method/" + TodayRepository::summaryPath;
const QString pendingRoute = "/api/method/" + EventsRepository::pendingPath;
const QString dismissRoute = "/api/method/" + EventsRepository::dismissPath;
const QString startRoute = "/api/method/" + ProductionCommandRepository::startPath;

// Takes objects only: an array or text that does not parse comes back as an empty object.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// One event about SO-1 with a "start" action and another action.
const char *startEvent = R"({"message":{"events":[{"id":17,"severity":"high",
    "title":"SO-1 is ready to start","detail":"Materials arrived",
    "subject":{"doctype":"Sales Order","name":"SO-1"},
    "actions":[{"id":"start","label":"Start production"},{"id":"Start","label":"Open"}]}]}})";

class TodayScreenTest : public ThemedTest
{
protected:
    ReducedMotion still{true};
    FakeSite site;
    // Shared with the container through an override, so a test can count the commands still
    // queued.
    std::shared_ptr<MutationOutbox> outbox = std::make_shared<MutationOutbox>();
    // Starts at "/today", so finding that location at the end of a test means that no press opened
    // another page.
    Router router{RouteTable::application(), {}, QStringLiteral("/today")};
    std::unique_ptr<Container> container;
    // Declared after the router and container it is built on, so that it is destroyed before them.
    std::unique_ptr<TodayScreen> screen;

    void SetUp() override
    {
        ThemedTest::SetUp();
        // With these defaults every figure is zero and there are no events, which is the all-clear
        // state. A later on() for the same method and route takes the place of the default.
        site.on("GET", summaryRoute, FakeReply::message(QJsonObject{}));
        site.on("GET", pendingRoute, FakeReply::message(QJsonObject{{"events", QJsonArray{}}}));
        site.on("POST", dismissRoute, FakeReply::message(QJsonValue::Null));
    }

    void TearDown() override
    {
        // The screen goes first, and the event loop then runs a little so that work it left behind
        // finishes while the container, router and site still exist.
        screen.reset();
        drainEvents(5);
        ThemedTest::TearDown();
    }

    // Pass false for `wait` when a reply is stalled: settle() waits for both figures and events,
    // and would wait in vain for the one held back.
    void show(const QString &language = "en", bool wait = true)
    {
        // The clock is fixed at 5 March 2026, which the heading checks rely on. Assigning a new
        // container destroys the previous one, so a test that calls show() twice must reset the
        // screen first.
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            deviceLanguagesProvider.overrideWithValue(QStringList{language}),
            mutationOutboxProvider.overrideWithValue(outbox),
            frappeClientProvider.overrideWithValue(clientOf(site)),
            clockProvider.overrideWithValue(
                [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); })});
        screen = std::make_unique<TodayScreen>(*container, router);
        screen->resize(760, 1000);
        screen->show();
        if (wait)
            settle();
    }

    // The providers finish before the widgets catch up, so a few turns of the event loop follow
    // the wait.
    void settle()
    {
        waitUntil([this] {
            return !container->read(todaySummaryProvider).isLoading() &&
                   !container->read(eventsControllerProvider).isLoading();
        });
        drainEvents(5);
    }

    // Finds cards whether visible or not, so an empty list means they were removed and not merely
    // hidden.
    QList<EventCard *> cards() const { return screen->findChildren<EventCard *>(); }
    QStringList rows() const
    {
        QStringList names;
        for (AppCard *card : screen->findChildren<AppCard *>()) {
            // Hidden rows are left out. The prefix "todayRow_" is nine characters long, so mid(9)
            // turns "todayRow_overdue" into "overdue".
            if (card->objectName().startsWith("todayRow_") && card->isVisible())
                names.append(card->objectName().mid(9));
        }
        return names;
    }
    // Returns null when there is no such row, so callers check rows() before using the result.
    AppCard *row(const QString &name) const
    {
        return screen->findChild<AppCard *>("todayRow_" + name);
    }
    // An empty string stands for no message bar, which lets waitUntil() compare the text without a
    // null check.
    QString shown() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }
    QString location() const { return router.currentLocation().toString(); }
};

TEST_F(TodayScreenTest, NothingToActOnAndNoEventsIsAllClear)
{
    show();
    // The type of the current view tells the states apart: the all-clear state is a
    // CenteredMessage, and the cast gives null for the view with rows and events.
    auto *clear = qobject_cast<CenteredMessage *>(screen->currentView());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->title()->text(), "Everything is under control");
    EXPECT_EQ(clear->message()->text(),
              "No overdue orders, material shortages, or actions requiring decisions for today.");
    EXPECT_TRUE(cards().isEmpty());
}

TEST_F(TodayScreenTest, EventsArrivingAfterTheFiguresReplaceTheAllClearView)
{
    // Holding the events back lets the figures arrive alone, so that the all-clear view comes up
    // first and then has to give way.
    site.on("GET", pendingRoute, FakeReply::stall());
    show("en", false);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<CenteredMessage *>(screen->currentView()); }));
    // The view can appear before the events request has reached the site, and answerStalled()
    // needs a request to answer.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    site.answerStalled(FakeReply::json(json(startEvent)));
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1; }));
    drainEvents(3);
    EXPECT_EQ(qobject_cast<CenteredMessage *>(screen->currentView()), nullptr);
    auto *heading = screen->findChild<TextBlock *>("todayHeading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "Today, 5 March");
    // The figures are still all zero, so the event alone brought up the list with its heading.
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(TodayScreenTest, RowsInTheirOrderWithUnitsAndRoutes)
{
    // Both "overdue" and "late_orders" are sent, and the first wins with 2. Nothing is sent for
    // the orders due today, so that figure is zero and its row is missing from the list expected
    // below.
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"overdue":2,
        "late_orders":5,"due_this_week":1,"unpaid_amount":"1250.5","deficit_positions":7,
        "installations":1,"pending_approvals":3}})")));
    show();
    EXPECT_EQ(rows(), (QStringList{"overdue", "dueThisWeek", "unpaid", "materialDeficit",
                                   "installations", "pendingApprovals"}));
    auto valueOf = [&](const QString &name) {
        return row(name)->findChild<TextBlock *>("todayValue")->text();
    };
    auto unitOf = [&](const QString &name) {
        auto *unit = row(name)->findChild<TextBlock *>("todayUnit");
        return unit ? unit->text() : QString("<none>");
    };
    EXPECT_EQ(valueOf("overdue"), "2");
    EXPECT_EQ(unitOf("overdue"), "orders");
    // A count of 1 takes the singular, next to the plural for the 2 overdue orders.
    EXPECT_EQ(unitOf("dueThisWeek"), "order");
    EXPECT_EQ(unitOf("unpaid"), "<none>");
    // The amount as it stands, its tiyn included.
    EXPECT_EQ(valueOf("unpaid"), "₸1,250.50");
    EXPECT_EQ(unitOf("materialDeficit"), "items");
    EXPECT_EQ(unitOf("installations"), "<none>");
    EXPECT_EQ(unitOf("pendingApprovals"), "approvals");

    QTest::mouseClick(row("installations"), Qt::LeftButton);
    EXPECT_EQ(location(), "/tasks?filter=today");
}

TEST_F(TodayScreenTest, ADecisionAloneHasNoGapBeforeIt)
{
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"pending_actions":1}})")));
    show("ru");
    EXPECT_EQ(rows(), QStringList{"pendingApprovals"});
    EXPECT_EQ(row("pendingApprovals")->findChild<TextBlock *>("todayUnit")->text(), "согласование");
    auto *heading = screen->findChild<TextBlock *>("todayHeading");
    // Both edges are mapped to the screen's coordinates, because positions within different
    // parents could not be subtracted.
    const int headingBottom = heading->mapTo(screen.get(), QPoint(0, heading->height())).y();
    const int rowTop = row("pendingApprovals")->mapTo(screen.get(), QPoint(0, 0)).y();
    // Allows one pixel over the 12 of a single gap. An extra gap left by the empty figures above
    // the decision would exceed it.
    EXPECT_LE(rowTop - headingBottom, 12 + 1); // the row gap only
    EXPECT_EQ(heading->text(), "Сегодня, 5 марта");
    QTest::mouseClick(row("pendingApprovals"), Qt::LeftButton);
    EXPECT_EQ(location(), "/dashboard/approvals");
}

TEST_F(TodayScreenTest, AFailedSummaryShowsItsMessageUnderTheEventsAndTryAgainReadsOnlyIt)
{
    // Only the figures fail. The event must still be shown, and the error carries the server's own
    // message.
    site.on("GET", summaryRoute,
            FakeReply::failure(500, "frappe.exceptions.ValidationError", {"Database is busy"}));
    site.on("GET", pendingRoute, FakeReply::json(json(startEvent)));
    show();
    auto *error = screen->findChild<ErrorView *>("todayError");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title()->text(), "Something went wrong.");
    EXPECT_EQ(error->message()->text(), "Database is busy");
    EXPECT_EQ(cards().size(), 1);

    // Forgets the requests made while loading, so that the empty list checked below speaks only of
    // what the retry sent.
    site.clearRequests();
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"overdue":1}})")));
    QTest::mouseClick(error->primaryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return rows() == QStringList{"overdue"}; }));
    // Without this wait, a request for the events still on its way would go unnoticed by the next
    // check.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(pendingRoute).isEmpty());
    EXPECT_EQ(cards().size(), 1);
}

TEST_F(TodayScreenTest, RefreshReadsFiguresAndEventsAgainEvenWhenAllClear)
{
    show();
    ASSERT_NE(qobject_cast<CenteredMessage *>(screen->currentView()), nullptr);
    site.clearRequests();
    // The new reply differs from the empty one already shown, so the row for the orders due today
    // proves that the refreshed figures reached the screen.
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"due_today":2}})")));
    awaitTask(screen->refresh());
    drainEvents(5);
    // At least one request each is enough here: the test does not fix how many times a refresh may
    // read.
    EXPECT_GE(site.requestsTo(summaryRoute).size(), 1);
    EXPECT_GE(site.requestsTo(pendingRoute).size(), 1);
    EXPECT_EQ(rows(), QStringList{"dueToday"});
}

TEST_F(TodayScreenTest, DismissTakesTheCardAwayAndAFailureBringsItBack)
{
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"overdue":1}})")));
    site.on("GET", pendingRoute, FakeReply::json(json(startEvent)));
    show();
    ASSERT_EQ(cards().size(), 1);
    // With the answer held back, the card has to disappear on the press itself and not on the
    // server's confirmation.
    site.on("POST", dismissRoute, FakeReply::stall());
    QTest::mouseClick(cards()[0]->dismissButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() >= 1; }));
    ASSERT_TRUE(waitUntilSettled(site));
    // Gone once the press can no longer be part of a double click.
    ASSERT_TRUE(waitUntil([&] { return cards().isEmpty(); }));
    const QList<RecordedRequest> posts = site.requestsTo(dismissRoute);
    ASSERT_EQ(posts.size(), 1);
    // The id was sent as the number 17 and goes back as the text "17", the form in which the event
    // keeps it.
    EXPECT_EQ(posts[0].json(), QJsonObject({{"event_id", "17"}}));

    site.answerStalled(
        FakeReply::failure(500, "frappe.exceptions.ValidationError", {"Event is locked"}));
    // The card and the message are waited for separately, as the test does not depend on which
    // comes first.
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return shown() == "Event is locked"; }));

    // Set before the second press so that this dismissal succeeds and the card stays away.
    site.on("POST", dismissRoute, FakeReply::message(QJsonValue::Null));
    // Pressed once it takes presses again.
    ASSERT_TRUE(
        waitUntil([&] { return cards().size() == 1 && cards()[0]->dismissButton()->isEnabled(); }));
    QTest::mouseClick(cards()[0]->dismissButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown() == "Event dismissed"; }));
    EXPECT_TRUE(waitUntil([&] { return cards().isEmpty(); }));
}

// A double click on an event's Dismiss, within the double-click interval, the dismissal already
// answered when the second press comes: the event pressed is dismissed, and the card that would
// come up under the pointer is not. The clicks go to the window, which gives them to what stands
// there.
TEST_F(TodayScreenTest, ADoubleClickOnDismissDismissesOnlyTheEventPressed)
{
    // The action ids are "Start" with a capital letter, which is not the "start" action that
    // begins production.
    QJsonArray events;
    for (int i = 1; i <= 3; ++i)
        events.append(
            QJsonObject{{"id", i},
                        {"severity", "high"},
                        {"title", QStringLiteral("Event %1").arg(i)},
                        {"actions", QJsonArray{QJsonObject{{"id", "Start"}, {"label", "Open"}}}}});
    site.on("GET", pendingRoute,
            FakeReply::json(QJsonObject{{"message", QJsonObject{{"events", events}}}}));
    SteppedClock clock;
    // Both gaps tried below, 120 and 300 ms, lie inside this 400 ms interval, so either second
    // press belongs to a double click.
    const DoubleClickInterval interval(400);
    for (const int gap : {120, 300}) {
        SCOPED_TRACE(gap);
        // show() replaces the container that the old screen refers to, so the screen must be gone
        // before the second round. The site still lists three events, so each round starts alike.
        screen.reset();
        show();
        site.clearRequests();
        ASSERT_EQ(cards().size(), 3);
        // A QPointer turns null if the button is deleted, which the waiting condition below tests
        // before it reads the button.
        QPointer<QPushButton> first;
        for (EventCard *card : cards())
            if (card->findChild<TextBlock *>("eventTitle")->text() == "Event 1")
                first = card->dismissButton();
        ASSERT_TRUE(first);
        QWindow *window = screen->windowHandle();
        // Worked out once, before the first press. The second press reuses the point, so it lands
        // on whatever stands there by then.
        const QPoint at = first->mapTo(screen.get(), first->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        // Answered, and every figure it changed read again: the button takes presses again.
        ASSERT_TRUE(waitUntil([&] { return first && first->isEnabled(); }));
        ASSERT_TRUE(waitUntilSettled(site));
        // Time moves only by this step, so the gap between the presses does not depend on how fast
        // the test runs.
        clock.advance(std::chrono::milliseconds(gap));
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        ASSERT_TRUE(waitUntilSettled(site));
        drainEvents();
        EXPECT_EQ(cards().size(), 3) << "no card moves while another press may come";
        // Once the interval is over the dismissed card may go, and the two others move up.
        clock.passDoubleClickInterval();
        ASSERT_TRUE(waitUntil([&] { return cards().size() == 2; }));
        // A busy button would mean that another event was being dismissed, so both remaining cards
        // must have theirs enabled.
        ASSERT_TRUE(waitUntil([&] {
            const QList<EventCard *> shown = cards();
            return std::all_of(shown.cbegin(), shown.cend(),
                               [](EventCard *card) { return card->dismissButton()->isEnabled(); });
        }));
        ASSERT_TRUE(waitUntilSettled(site));
        const QList<RecordedRequest> posts = site.requestsTo(dismissRoute);
        // One request, and for event 1: the second press was neither a repeat nor a dismissal of
        // event 2.
        ASSERT_EQ(posts.size(), 1);
        EXPECT_EQ(posts[0].json(), QJsonObject({{"event_id", "1"}}));
    }
}

// Dismissed with the keyboard from the middle of a long feed: the page stays where it was and
// the focus reaches no other event's button, so Enter again dismisses nothing.
TEST_F(TodayScreenTest, AKeyboardDismissalKeepsThePageAndTouchesNoOtherEvent)
{
    // Twelve cards are more than the 600 pixel height set below can hold, so the sixth has to be
    // scrolled to.
    QJsonArray events;
    for (int i = 1; i <= 12; ++i)
        events.append(
            QJsonObject{{"id", i},
                        {"severity", "high"},
                        {"title", QStringLiteral("Event %1").arg(i)},
                        {"detail", "Materials arrived"},
                        {"subject", QJsonObject{{"doctype", "Sales Order"},
                                                {"name", QStringLiteral("SO-%1").arg(i)}}},
                        {"actions", QJsonArray{QJsonObject{{"id", "Start"}, {"label", "Open"}}}}});
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"overdue":1}})")));
    site.on("GET", pendingRoute,
            FakeReply::json(QJsonObject{{"message", QJsonObject{{"events", events}}}}));
    show();
    screen->resize(760, 600);
    // Key presses and focus depend on the window being active, so the test waits for that before
    // it sets the focus.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    drainEvents(5);
    ASSERT_EQ(cards().size(), 12);
    EventCard *sixth = nullptr;
    for (EventCard *card : cards())
        if (card->findChild<TextBlock *>("eventTitle")->text() == "Event 6")
            sixth = card;
    ASSERT_TRUE(sixth);
    auto *scroll = qobject_cast<QScrollArea *>(scrollAreaIn(screen->currentView()));
    ASSERT_TRUE(scroll);
    scroll->ensureWidgetVisible(sixth->dismissButton());
    const int scrolled = scroll->verticalScrollBar()->value();
    // Were the page still at the top, a jump back to the top after the dismissal could not be
    // detected.
    ASSERT_GT(scrolled, 0);
    sixth->dismissButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sixth->dismissButton(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return shown() == "Event dismissed"; }));
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 11; }));
    drainEvents(5);
    // Looked up again because the pointer from before the dismissal may no longer be the current
    // view's scroll area.
    scroll = qobject_cast<QScrollArea *>(scrollAreaIn(screen->currentView()));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);
    // isAncestorOf() is false for a null widget, so having no focus at all passes too.
    for (EventCard *card : cards())
        EXPECT_FALSE(card->isAncestorOf(QApplication::focusWidget()))
            << card->findChild<TextBlock *>("eventTitle")->text().toStdString();
    // The second key goes to whatever took the focus, if anything did, and must not dismiss a
    // further event.
    if (QWidget *focused = QApplication::focusWidget())
        QTest::keyClick(focused, Qt::Key_Space);
    // A dismissal starts at the key: had one started, its card's button would be busy now.
    for (EventCard *card : cards())
        EXPECT_TRUE(card->dismissButton()->isEnabled())
            << card->findChild<TextBlock *>("eventTitle")->text().toStdString();
    ASSERT_TRUE(waitUntilSettled(site));
    // The single request is the one for the sixth event.
    EXPECT_EQ(site.requestsTo(dismissRoute).size(), 1);
    EXPECT_EQ(location(), "/today");
}

// The server sends every pending event: 20,000 of them show a page of cards and the count of
// the others; a dismissal makes room for the next.
TEST_F(TodayScreenTest, EventsBeyondAPageShowTheirFirstCardsAndCountTheRest)
{
    QJsonArray events;
    for (int i = 0; i < 20000; ++i)
        events.append(QJsonObject{
            {"id", i}, {"severity", "info"}, {"title", QStringLiteral("Event %1").arg(i)}});
    site.on("GET", pendingRoute,
            FakeReply::json(QJsonObject{{"message", QJsonObject{{"events", events}}}}));
    show("ru");
    ASSERT_TRUE(waitUntil([&] { return !cards().isEmpty(); }));
    drainEvents(5);
    // The limit is on the widgets built, hidden ones included, since cards() counts both. Building
    // a card for each of the 20,000 events would fail here.
    EXPECT_EQ(cards().size(), EventsFeed::eventsShown);
    auto *more = screen->findChild<TextBlock *>("eventsMore");
    ASSERT_NE(more, nullptr);
    // 20,000 events less the 20 shown leave 19,980, so this text has to change along with
    // eventsShown. The thousands are separated by a no-break space, which an ordinary space would
    // not match.
    EXPECT_EQ(more->text(), "И ещё 19\u00a0980 событий");
}

// One answer of the server to a start command, together with what the user then sees and what is
// left behind.
struct StartCase
{
    const char *name;
    FakeReply reply;
    const char *shown;
    // Also decides the number of dismissals: a kept event sends none, and one that goes sends
    // exactly one.
    bool eventKept;
    // Commands still in the outbox after the answer, waiting to be sent again.
    int queued;
};

// GoogleTest finds this overload by its argument's namespace and prints the case's name in
// failures instead of the raw bytes of the struct.
void PrintTo(const StartCase &c, std::ostream *out)
{
    *out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
class EventStartTest : public TodayScreenTest, public testing::WithParamInterface<StartCase>
{
};

TEST_P(EventStartTest, StartsProductionThroughTheQueue)
{
    const StartCase &c = GetParam();
    // One overdue order keeps the list in place after the event goes, where the all-clear view
    // would otherwise take over.
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"overdue":1}})")));
    site.on("GET", pendingRoute, FakeReply::json(json(startEvent)));
    site.on("POST", startRoute, c.reply);
    show();
    ASSERT_EQ(cards().size(), 1);
    ASSERT_EQ(cards()[0]->actionButtons().size(), 2);
    // The first button belongs to the "start" action; the second, "Start", is used in the test
    // that opens the subject.
    QTest::mouseClick(cards()[0]->actionButtons()[0], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown() == QString::fromUtf8(c.shown); }))
        << shown().toStdString();
    // A started event is dismissed after the start was reported; that request reaches the
    // site a few turns later.
    if (!c.eventKept)
        ASSERT_TRUE(waitUntil(
            [&] { return site.requestsTo(dismissRoute).size() == 1 && cards().isEmpty(); }));
    ASSERT_TRUE(waitUntilSettled(site));

    const QList<RecordedRequest> starts = site.requestsTo(startRoute);
    // At least one, since a queued command may be sent again. The first request is enough to check
    // what it carries.
    ASSERT_GE(starts.size(), 1);
    EXPECT_EQ(starts[0].json().value("sales_order").toString(), "SO-1");
    // The key marks repeats of one command, which is what makes sending it again after a lost
    // answer acceptable.
    EXPECT_FALSE(starts[0].json().value("idempotency_key").toString().isEmpty());
    EXPECT_EQ(cards().size(), c.eventKept ? 1 : 0);
    EXPECT_EQ(site.requestsTo(dismissRoute).size(), c.eventKept ? 0 : 1);
    EXPECT_EQ(outbox->snapshot().pending.size(), c.queued);
    EXPECT_EQ(location(), "/today");
}

// Only "started" removes the event. A blocked order shows the server's message if there is one and
// the app's own text otherwise. The dropped connection is the only case that leaves a command
// queued: the outcome is unknown there, while a refusal is a definite answer and is not retried.
INSTANTIATE_TEST_SUITE_P(
    Replies, EventStartTest,
    testing::Values(
        StartCase{"Started", FakeReply::message(QJsonObject{{"status", "started"}}),
                  "Production started for SO-1", false, 0},
        StartCase{"BlockedWithoutMessage", FakeReply::message(QJsonObject{{"status", "blocked"}}),
                  "Cannot start SO-1: missing materials on the shelf", true, 0},
        StartCase{"BlockedWithMessage",
                  FakeReply::message(QJsonObject{{"status", "blocked"}, {"message", "No MDF"}}),
                  "No MDF", true, 0},
        StartCase{"AlreadyStarted", FakeReply::message(QJsonObject{{"status", "already_started"}}),
                  "Production for SO-1 is already started", true, 0},
        StartCase{
            "Offline", FakeReply::drop(),
            "The server's answer was lost or could not be read: the command may have been carried "
            "out. It will be sent again and carried out only once.",
            true, 1},
        StartCase{"Refused",
                  FakeReply::failure(417, "frappe.exceptions.ValidationError", {"Order on hold"}),
                  "Order on hold", true, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TodayScreenTest, OtherActionsAndTheCardOpenTheSubject)
{
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"overdue":1}})")));
    site.on("GET", pendingRoute, FakeReply::json(json(startEvent)));
    show();
    ASSERT_EQ(cards().size(), 1);
    EXPECT_EQ(cards()[0]->severityPill()->label(), "URGENT");
    // This action's id is "Start", which differs from "start" only in case. It must open the order
    // and not begin production.
    QTest::mouseClick(cards()[0]->actionButtons()[1], Qt::LeftButton);
    EXPECT_EQ(location(), "/orders/SO-1");
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(startRoute).isEmpty());
}

TEST_F(TodayScreenTest, AnActionsLabelIsShownAsItIsAndGivesTheButtonNoShortcut)
{
    // The figures keep their zero defaults, so the event alone keeps the list on screen.
    site.on("GET", pendingRoute, FakeReply::json(json(R"({"message":{"events":[{"id":17,
        "severity":"high","title":"SO-1 is ready","subject":{"doctype":"Sales Order","name":"SO-1"},
        "actions":[{"id":"start","label":"&Start <b>now</b>"}]}]}})")));
    show();
    ASSERT_EQ(cards().size(), 1);
    QPushButton *start = cards()[0]->actionButtons().value(0);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(accessibleName(start), "&Start <b>now</b>");
    // Shortcuts reach only an active window. Without the wait below, the Alt+S check could pass
    // merely because the key went nowhere.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // In Qt an ampersand in a button's text makes the next letter its shortcut, so an unescaped
    // "&Start" would answer to Alt+S.
    QTest::keyClick(screen.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(start->isDown()) << "Alt+S pressed the start button";
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(startRoute).isEmpty());
}

TEST_F(TodayScreenTest, AnEventWithoutARouteNeitherOpensNorActs)
{
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"overdue":1}})")));
    // "Task" has no route, so there is no page to open. The "start" action has no sales order to
    // act on either, and pressing it must do nothing.
    site.on("GET", pendingRoute, FakeReply::json(json(R"({"message":{"events":[{"id":"t",
        "severity":"low","title":"Call back","subject":{"doctype":"Task","name":"T-1"},
        "actions":[{"id":"start","label":"Start"}]}]}})")));
    show();
    ASSERT_EQ(cards().size(), 1);
    EventCard *card = cards()[0];
    EXPECT_FALSE(card->card()->isTappable());
    EXPECT_EQ(card->findChild<TextBlock *>("eventSubjectText")->text(), "Task: T-1");
    EXPECT_EQ(card->severityPill()->icon(), char32_t(59534));
    QTest::mouseClick(card->actionButtons()[0], Qt::LeftButton);
    // Gives a request sent by mistake time to arrive before the checks that nothing happened.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(location(), "/today");
    EXPECT_TRUE(site.requestsTo(startRoute).isEmpty());
}

TEST_F(TodayScreenTest, FailedEventsShowOneLineWhileTheSummaryLoadsAndNothingOnceLoaded)
{
    site.on("GET", pendingRoute, FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    // Keeps the figures loading, the only time at which the line about unavailable events is
    // expected.
    site.on("GET", summaryRoute, FakeReply::stall());
    show("en", false);
    // A widget added to a shown layout shows on the next turn of the event loop.
    ASSERT_TRUE(waitUntil([&] {
        auto *line = screen->findChild<QWidget *>("eventsUnavailable");
        return line && line->isVisible();
    }));
    // The summary's request may still be on its way: answered only once it is held.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    site.answerStalled(FakeReply::json(json(R"({"message":{"overdue":1}})")));
    ASSERT_TRUE(waitUntil([&] { return rows() == QStringList{"overdue"}; }));
    // The whole feed is hidden once the figures are there, not just its line, so a failed read of
    // the events leaves nothing behind.
    EXPECT_FALSE(screen->eventsFeed()->isVisible());
}

TEST(TodayUnitsTest, FollowTheLanguagesPluralRules)
{
    struct Case
    {
        const char *language;
        qint64 count;
        const char *orders;
    };
    // Russian picks the form by the last digits: 1 and 21 take the singular, 3 a second form and 5
    // a third. Kazakh keeps the same word after any of these numbers.
    for (const Case &c :
         {Case{"ru", 1, "заказ"}, Case{"ru", 3, "заказа"}, Case{"ru", 5, "заказов"},
          Case{"ru", 21, "заказ"}, Case{"kk", 1, "тапсырыс"}, Case{"kk", 5, "тапсырыс"},
          Case{"en", 1, "order"}, Case{"en", 2, "orders"}}) {
        const auto l10n = lookupAppLocalizations(c.language);
        EXPECT_EQ(l10n->todayUnitOrders(c.count), QString::fromUtf8(c.orders))
            << c.language << " " << c.count;
    }
}

// Runs the fixture once for each pair of a dark flag and a width.
class TodayScreenRenderTest : public TodayScreenTest,
                              public testing::WithParamInterface<std::tuple<bool, int>>
{
};

// The figures and two events in Russian, in both themes, narrow and wide: every card within the
// width, the action buttons at their full size, and nothing cut, outside its parent, scrolling
// sideways or faint.
TEST_P(TodayScreenRenderTest, EventsAndFiguresFitTheWidth)
{
    const auto [dark, width] = GetParam();
    // Installed before show(), so the screen is built with the theme under test.
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    // The figures, titles and details are long on purpose of layout: a seven-digit amount and full
    // order numbers press hardest at the narrow width.
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{"overdue":2,
        "due_today":1,"unpaid_amount":1250000,"deficit_count":3,"pending_approvals":4}})")));
    site.on("GET", pendingRoute, FakeReply::json(json(R"({"message":{"events":[
        {"id":1,"severity":"high","title":"Order SO-2026-00017 is ready to start production",
         "detail":"All materials for the kitchen set arrived at the main warehouse this morning",
         "subject":{"doctype":"Sales Order","name":"SO-2026-00017"},
         "actions":[{"id":"start","label":"Start production"},{"id":"open","label":"Open the order"}]},
        {"id":2,"severity":"low","title":"Delivery rescheduled",
         "subject":{"doctype":"Task","name":"TASK-00042"}}]}})")));
    show("ru");
    screen->resize(width, 1100);
    drainEvents(5);
    // The name carries both parameters, as in "today-dark-700", so the four runs do not overwrite
    // each other's picture.
    keepPicture(screen.get(), QString("today-%1-%2").arg(dark ? "dark" : "light").arg(width));
    ASSERT_EQ(cards().size(), 2);
    for (QWidget *widget : screen->findChildren<QWidget *>()) {
        // Hidden cards are skipped, as their geometry need not have been laid out.
        if (!widget->isVisible() || !qobject_cast<AppCard *>(widget))
            continue;
        const QRect box(widget->mapTo(screen.get(), QPoint(0, 0)), widget->size());
        // QRect::right() is left plus width minus one: a card ending flush with a 700 pixel screen
        // gives 699.
        EXPECT_LE(box.right(), width) << widget->objectName().toStdString();
    }
    // A button narrower than its size hint would have to cut its label, and the second label here
    // is the longer one to fit.
    for (QPushButton *button : cards()[0]->actionButtons())
        EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_TRUE(laidOutWell(*screen));
}

// Two themes by two widths make four runs.
INSTANTIATE_TEST_SUITE_P(ThemesAndWidths, TodayScreenRenderTest,
                         testing::Combine(testing::Bool(), testing::Values(700, 1280)));

} // namespace tavrik::test::today_screen_test
