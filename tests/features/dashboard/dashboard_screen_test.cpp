/*
 * Runs the whole dashboard screen against a fake site, from the summary request to the painted
 * widgets and the router's location. A test sets the replies first, then show() builds a container
 * and a screen on them, and settle() waits until the dashboard controller has stopped loading.
 * Stalled replies hold a request open so that the page can be examined in the middle of a refresh.
 * The refresh tests compare pictures of the page before and after, which requires motion to be off
 * and requests to have come to rest. Tables supply the failing replies, and the last test goes
 * through states, themes and widths.
 */
#include "features/dashboard/presentation/dashboard_screen.h"

#include "core/api/http_client.h"
#include "core/api/http_client_providers.h"
#include "core/auth/session_controller.h"
#include "core/design/cards/entity_card.h"
#include "core/design/cards/kpi_tile.h"
#include "core/design/controls/refresh_mark.h"
#include "core/design/controls/text_block.h"
#include "core/design/motion/animated_counter.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/design/states/success_view.h"
#include "core/navigation/destinations.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "features/dashboard/presentation/attention_hero.h"
#include "features/dashboard/presentation/company_setup_progress_widget.h"
#include "features/dashboard/presentation/dashboard_page.h"
#include "features/dashboard/presentation/notifications_bell.h"
#include "features/dashboard/presentation/workload_bar.h"
#include "features/notifications/application/unread_notifications_provider.h"
#include "features/notifications/data/notification_repository.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/failed_refresh_cases.h"
#include "support/fake_site.h"
#include "support/interface_language.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/painted_pixels.h"
#include "support/qt_printers.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/shown_bars.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::dashboard_screen_test {

const QString summaryRoute =
    QStringLiteral("/api/method/tavrik_ai.tavrik_ai.dashboard.get_summary");
const QString countRoute = QStringLiteral("/api/method/frappe.client.get_count");

// The client talks to the fake site's own address, so the screen's requests go through the real
// HTTP code.
FrappeClient clientOf(const FakeSite &site)
{
    HttpClientOptions options;
    options.baseUrl = site.url();
    return FrappeClient(HttpClient::create(options));
}

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Members are destroyed in reverse order: the screen goes first, then the container and the router
// it was given, and the site last.
class DashboardScreenTest : public ThemedTest
{
protected:
    ReducedMotion still{true};
    FakeSite site;
    Router router{RouteTable::application(), {}, QStringLiteral("/dashboard")};
    std::unique_ptr<Container> container;
    std::unique_ptr<DashboardScreen> screen;

    // The bell asks for its count whatever a test is about, so a count of 0 is in place unless the
    // test sets another.
    void SetUp() override
    {
        ThemedTest::SetUp();
        site.on("GET", countRoute, FakeReply::message(0));
    }

    // Replies must be set before this call, since the summary is asked for at once. Pass wait as
    // false when the reply stalls: the loading would not end, and settle() would wait for nothing.
    void show(const QString &language = QStringLiteral("en"), QSize size = {720, 1100},
              bool wait = true)
    {
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            deviceLanguagesProvider.overrideWithValue(QStringList{language}),
            frappeClientProvider.overrideWithValue(clientOf(site)),
            sessionValueProvider.overrideWithValue(
                Session{site.url(), SessionCredentials{QStringLiteral("anna@tavrik.kz"),
                                                       QStringLiteral("sid")}})});
        screen = std::make_unique<DashboardScreen>(*container, router);
        screen->resize(size);
        screen->show();
        if (wait)
            settle();
        else
            drainEvents(5);
    }

    // The controller finishes before the widgets have followed it, so queued events are run
    // afterwards to let the page catch up.
    void settle()
    {
        waitUntil([this] { return !container->read(dashboardControllerProvider).isLoading(); });
        drainEvents(5);
    }

    // Finds hidden widgets too, so a result does not prove that the user sees the widget. Without
    // a name the first child of the type is taken.
    template<typename W> W *find(const QString &name = {}) const
    {
        return screen->findChild<W *>(name);
    }
    // The widget while it shows on the screen; none otherwise.
    template<typename W> W *shown(const QString &name = {}) const
    {
        W *widget = find<W>(name);
        return widget && widget->isVisibleTo(screen.get()) ? widget : nullptr;
    }

    // Null unless the error view is the view now on show, so this also tells whether the screen
    // has failed.
    ErrorView *errorView() const { return qobject_cast<ErrorView *>(screen->currentView()); }
};

TEST_F(DashboardScreenTest, OverdueOnlyShowsTheHeadlineThatSwitchesToTasks)
{
    site.on("GET", summaryRoute,
            FakeReply::json(json(R"({"message":{"metrics":{"overdue_tasks":3}}})")));
    show();
    auto *hero = find<AttentionHero>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->total()->text(), QStringLiteral("3"));
    EXPECT_EQ(hero->overdueText(), QStringLiteral("3"));
    // pending_actions was not sent, so its place shows a dash, while the total is still 3 from the
    // overdue tasks alone.
    EXPECT_EQ(hero->awaitingText(), QStringLiteral("—"));
    EXPECT_EQ(find<SuccessView>(), nullptr);
    // With nothing awaiting a decision the headline leads to the tasks.
    QTest::mouseClick(hero, Qt::LeftButton);
    EXPECT_EQ(router.currentBranch(), branchIndexOf(QStringLiteral("/tasks")));
}

TEST_F(DashboardScreenTest, AwaitingDecisionsOpenTheApprovals)
{
    site.on("GET", summaryRoute,
            FakeReply::json(
                json(R"({"message":{"metrics":{"overdue_tasks":0,"pending_actions":2}}})")));
    show();
    auto *hero = find<AttentionHero>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->total()->text(), QStringLiteral("2"));
    QTest::mouseClick(hero, Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/dashboard/approvals"));
    // So does its tile.
    router.pop();
    // The pop before this matters: without it the location would already be the approvals, and the
    // tile's click would prove nothing.
    QTest::mouseClick(find<KpiTile>(QStringLiteral("kpi_pending_actions")), Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/dashboard/approvals"));
}

TEST_F(DashboardScreenTest, EmptySummaryIsAllClearWithSetupAndDashes)
{
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{}})")));
    show();
    auto *clear = find<SuccessView>(QStringLiteral("dashboardAllClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->title()->text(), QStringLiteral("Nothing needs you right now"));
    EXPECT_EQ(find<AttentionHero>(), nullptr);
    // A figure that was not sent shows a dash and not 0.
    EXPECT_EQ(find<KpiTile>(QStringLiteral("kpi_open_deals"))->figureText(), QStringLiteral("—"));
    // The bar needs the number of open tasks. It may be absent or merely hidden here, and shown()
    // gives null for both.
    EXPECT_EQ(shown<WorkloadBar>(), nullptr);
    auto *setup = find<CompanySetupProgressWidget>();
    ASSERT_NE(setup, nullptr);
    // 25 percent is the progress without an order, as the summary has neither deals nor work
    // orders.
    EXPECT_EQ(find<TextBlock>(QStringLiteral("companySetupTitle"))->text(),
              QStringLiteral("Настройка компании: 25%"));
}

TEST_F(DashboardScreenTest, AttentionItemsStandUnderTheAllClearView)
{
    // The metrics say nothing is due while the list has two items. The all-clear view follows the
    // metrics, and the cards still stand below it.
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{
        "metrics":{"overdue_tasks":0,"pending_actions":0,"my_open_tasks":4},
        "attention":[{"kind":"pending_action","title":"Approve quote","due":"2026-03-05 14:30"},
                     {"kind":"overdue_task","title":"Call back"}]}})")));
    show();
    ASSERT_NE(find<SuccessView>(QStringLiteral("dashboardAllClear")), nullptr);
    const QList<EntityCard *> cards =
        screen->findChildren<EntityCard *>(QStringLiteral("attentionCard"));
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->title()->text(), QStringLiteral("Approve quote"));
    QTest::mouseClick(cards[0], Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/dashboard/approvals"));
    router.pop();
    // The tap goes by the card's kind: the pending action opened the approvals, and the overdue
    // task switches to the tasks.
    QTest::mouseClick(cards[1], Qt::LeftButton);
    EXPECT_EQ(router.currentBranch(), branchIndexOf(QStringLiteral("/tasks")));
    // 0 of 4 overdue: the bar stands, empty.
    auto *bar = find<WorkloadBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->share(), 0.0);
}

// The summary has no limit: 20,000 attention items show a page of cards and the count of the
// others.
TEST_F(DashboardScreenTest, AttentionBeyondAPageShowsItsFirstCardsAndCountsTheRest)
{
    QJsonArray attention;
    for (int i = 0; i < 20000; ++i)
        attention.append(
            QJsonObject{{"kind", "overdue_task"}, {"title", QStringLiteral("Task %1").arg(i)}});
    site.on("GET", summaryRoute,
            FakeReply::message(QJsonObject{{"metrics", QJsonObject{{"overdue_tasks", 20000}}},
                                           {"attention", attention}}));
    show();
    const QList<EntityCard *> cards =
        screen->findChildren<EntityCard *>(QStringLiteral("attentionCard"));
    ASSERT_EQ(cards.size(), DashboardPage::attentionShown);
    EXPECT_EQ(cards.constFirst()->title()->text(), QStringLiteral("Task 0"));
    auto *more = find<TextBlock>(QStringLiteral("attentionMore"));
    ASSERT_NE(more, nullptr);
    // 20,000 items less a page of 20 leaves 19,980. This text is written out, so it has to change
    // along with DashboardPage::attentionShown.
    EXPECT_EQ(more->text(), QStringLiteral("And 19,980 more"));
}

TEST_F(DashboardScreenTest, WorkloadBarFullAndWordedByLanguage)
{
    site.on(
        "GET", summaryRoute,
        FakeReply::json(json(
            R"({"message":{"metrics":{"my_open_tasks":4,"overdue_tasks":6,"open_deals":1}}})")));
    for (const auto &[language, line] :
         {std::pair{"en", "6 of 4 are overdue"}, std::pair{"ru", "6 из 4 просрочены"},
          std::pair{"kk", "4 ішінен 6 мерзімі өткен"}}) {
        SCOPED_TRACE(language);
        // Each language gets a container and a screen of its own, as the device languages are
        // handed over when the container is built.
        show(QString::fromUtf8(language));
        auto *bar = find<WorkloadBar>();
        ASSERT_NE(bar, nullptr);
        // 6 overdue of 4 open would be 1.5, and the bar stops at full.
        EXPECT_EQ(bar->share(), 1.0);
        EXPECT_EQ(bar->shown(), 1.0); // at once under reduced motion
        // The words keep the true figures, 6 and 4, though the bar is capped. The Kazakh line puts
        // the open tasks first, so the two numbers cannot be filled in by a fixed order.
        EXPECT_EQ(bar->line(), QString::fromUtf8(line));
        // One open deal counts as an order and lifts the setup from 25 to 50 percent. The title is
        // expected in the same words under all three languages.
        EXPECT_EQ(find<TextBlock>(QStringLiteral("companySetupTitle"))->text(),
                  QStringLiteral("Настройка компании: 50%"));
    }
}

TEST_F(DashboardScreenTest, SetupStepsNavigateAndHideLastsUntilTheNextLoad)
{
    site.on("GET", summaryRoute,
            FakeReply::json(json(R"({"message":{"metrics":{"open_deals":1}}})")));
    show();
    const QList<QWidget *> steps =
        screen->findChildren<QWidget *>(QStringLiteral("companySetupStep"));
    // The steps are reached by their position below, so the count has to hold before the clicks.
    ASSERT_EQ(steps.size(), 4);
    // The order step is done and still opens the orders.
    QTest::mouseClick(steps[2], Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/orders"));
    router.go(QStringLiteral("/dashboard"));
    QTest::mouseClick(steps[1], Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/team"));
    router.go(QStringLiteral("/dashboard"));

    // Looks the card up anew at each call, because the page may be rebuilt in between and a kept
    // pointer would then refer to a deleted widget.
    auto shownSetup = [this] {
        auto *setup = find<CompanySetupProgressWidget>();
        return setup && setup->isVisible();
    };
    QTest::mouseClick(find<CompanySetupProgressWidget>()->hideButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(shownSetup());
    // A theme change builds the page again: the card stays hidden.
    ThemeHost::instance().install(AppTheme::dark());
    drainEvents();
    EXPECT_FALSE(shownSetup());
    // A new load brings the card back, so hiding it lasts no longer than the figures it was hidden
    // over.
    awaitTask(screen->refresh());
    drainEvents();
    EXPECT_TRUE(shownSetup());
}

struct FailureCase
{
    const char *name;
    FakeReply reply;
    const char *title;
    const char *detail; // "" when none
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class DashboardFailures : public DashboardScreenTest,
                          public ::testing::WithParamInterface<FailureCase>
{
};

// The error view takes the place of the whole page, with no headline beside it. Its button has to
// load again and bring the page back without a new screen.
TEST_P(DashboardFailures, ShowOnlyTheErrorViewAndTryAgainReloads)
{
    const FailureCase &c = GetParam();
    site.on("GET", summaryRoute, c.reply);
    show();
    ErrorView *error = errorView();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title()->text(), QString::fromUtf8(c.title));
    // The message may be missing or just hidden; both are read as an empty text, which is how the
    // table writes "no detail".
    const QString detail =
        error->message() && error->message()->isVisible() ? error->message()->text() : QString();
    EXPECT_EQ(detail, QString::fromUtf8(c.detail));
    EXPECT_EQ(find<AttentionHero>(), nullptr);

    // The good reply has to be in place before the click, since the button asks the site at once.
    site.on("GET", summaryRoute,
            FakeReply::json(json(R"({"message":{"metrics":{"overdue_tasks":1}}})")));
    QTest::mouseClick(error->primaryButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(errorView(), nullptr);
    EXPECT_NE(find<AttentionHero>(), nullptr);
}

// The first two replies and the last arrive as valid JSON and fail in the reading, so they share
// the general title. The refusal also shows the site's own words as its detail. A dropped
// connection is told apart from both.
const FailureCase failureCases[] = {
    {"NoMessage", FakeReply::json(QJsonObject{}), "Something went wrong.", ""},
    {"MessageNotAnObject", FakeReply::message(QJsonArray{}), "Something went wrong.", ""},
    {"Forbidden", FakeReply::failure(403, "PermissionError", {"Not permitted"}),
     "You don't have access to this.", "Not permitted"},
    {"Dropped", FakeReply::drop(), "No connection to the server.", ""},
    {"MistypedUser", FakeReply::json(QJsonObject{{"message", QJsonObject{{"user", 5}}}}),
     "Something went wrong.", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, DashboardFailures, ::testing::ValuesIn(failureCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An approval elsewhere has the summary read again: the page keeps its figures under the busy
// mark until the new ones come, as a refresh does.
TEST_F(DashboardScreenTest, InvalidationKeepsTheFiguresUntilTheNewOnes)
{
    site.on("GET", summaryRoute,
            FakeReply::json(json(R"({"message":{"metrics":{"overdue_tasks":1}}})")));
    show();
    ASSERT_EQ(find<AttentionHero>()->total()->text(), QStringLiteral("1"));
    site.on("GET", summaryRoute, FakeReply::stall());
    container->invalidate(dashboardControllerProvider);
    // Waiting until the site holds the request makes sure the checks below run during the reload
    // and not before it.
    ASSERT_TRUE(waitUntil([this] { return site.stalledCount() == 1; }));
    drainEvents();
    // The skeleton belongs to a load with nothing to show yet; here the old figures have to stay
    // in its place.
    EXPECT_EQ(shown<QWidget>(QStringLiteral("dashboardLoading")), nullptr);
    EXPECT_EQ(find<KpiTile>(QStringLiteral("kpi_overdue_tasks"))->figureText(),
              QStringLiteral("1"));
    EXPECT_TRUE(screen->refreshMark()->isVisible());
    site.answerStalled(FakeReply::json(json(R"({"message":{"metrics":{"overdue_tasks":7}}})")));
    settle();
    EXPECT_EQ(find<AttentionHero>()->total()->text(), QStringLiteral("7"));
    EXPECT_EQ(find<KpiTile>(QStringLiteral("kpi_overdue_tasks"))->figureText(),
              QStringLiteral("7"));
}

TEST_F(DashboardScreenTest, F5RefreshesAndTheBellOpensNotificationsWithItsCount)
{
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{}})")));
    site.on("GET", countRoute, FakeReply::message(1000));
    show();
    // The count comes by a request of its own, so settle(), which watches the summary alone, does
    // not cover it.
    waitUntil([this] { return find<NotificationsBell>()->badgeCount() == 1000; });
    EXPECT_EQ(IconButton::badgeText(find<NotificationsBell>()->badgeCount()),
              QStringLiteral("999+"));
    // Forgets the first load's requests, so that the single summary request counted below comes
    // from the refresh.
    site.clearRequests();
    screen->refreshAction()->trigger();
    settle();
    EXPECT_EQ(site.requestsTo(summaryRoute).size(), 1);
    QTest::mouseClick(find<NotificationsBell>(), Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/dashboard/notifications"));
}

// The bell is part of the page: F5 reads its count again with the summary.
TEST_F(DashboardScreenTest, F5ReadsTheBellsCountAgain)
{
    site.on("GET", summaryRoute, FakeReply::json(json(R"({"message":{}})")));
    site.on("GET", countRoute, FakeReply::message(5));
    show();
    ASSERT_TRUE(waitUntil([this] { return find<NotificationsBell>()->badgeCount() == 5; }));
    // The count changes on the site alone, so the bell can show 2 just by asking again.
    site.on("GET", countRoute, FakeReply::message(2));
    screen->refreshAction()->trigger();
    EXPECT_TRUE(waitUntil([this] { return find<NotificationsBell>()->badgeCount() == 2; }))
        << "the bell still shows " << find<NotificationsBell>()->badgeCount();
}

// The dashboard with figures on screen and F5 pressed over it, as a user does.
class DashboardRefreshTest : public DashboardScreenTest
{
protected:
    // Leaves the page with a total of 5, from 3 overdue and 2 awaiting, in an active window with
    // the focus inside the page. pressF5() depends on that focus. Requests and queued events come
    // to rest first, so pictures taken later differ just by what the test does. GoogleTest's fatal
    // checks require the void return.
    void showFigures(const QString &language)
    {
        site.on(
            "GET", summaryRoute,
            FakeReply::json(json(
                R"({"message":{"metrics":{"overdue_tasks":3,"pending_actions":2,"open_deals":4}}})")));
        show(language);
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        ASSERT_NE(find<AttentionHero>(), nullptr);
        ASSERT_TRUE(waitUntilSettled(site));
        drainEvents(5);
        screen->currentView()->setFocus();
    }

    // Paints the current view by itself. The refresh mark lies over the page and is not part of
    // this picture, so the page can be compared while the mark shows.
    QImage paintedPage() const { return screen->currentView()->grab().toImage(); }

    // The key goes to whichever widget has the focus, as a real key press would, so some widget
    // must have it by then.
    void pressF5() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }

    // An empty text means that no bar is up, which lets a test poll for the bar's arrival.
    QString feedback() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }
};

using test::FailedRefreshCase;

class FailedDashboardRefresh : public DashboardRefreshTest,
                               public ::testing::WithParamInterface<FailedRefreshCase>
{
};

// A refresh that fails leaves the page painted as it was and tells why once, in the message bar,
// in the interface language.
TEST_P(FailedDashboardRefresh, KeepsTheFiguresAndTellsWhyOnce)
{
    const FailedRefreshCase &c = GetParam();
    const InterfaceLanguage russian("ru");
    showFigures(QStringLiteral("ru"));
    const QImage before = paintedPage();
    // A case without a reply stands for a site that cannot be reached at all.
    if (c.reply)
        site.on("GET", summaryRoute, *c.reply);
    else
        site.stop();
    const int reads = int(site.requestsTo(summaryRoute).size());
    // Set up before the key press, so that a bar shown from then on is counted.
    ShownBars bars;
    pressF5();
    ASSERT_TRUE(waitUntil([&] { return !feedback().isEmpty(); }));
    // The bar and the end of loading are separate events, so both are awaited before the page is
    // judged.
    ASSERT_TRUE(waitUntil([&] {
        const AsyncValue<DashboardSummary> state = container->read(dashboardControllerProvider);
        return !state.isLoading();
    }));
    drainEvents(5);
    EXPECT_EQ(feedback(), c.told);
    EXPECT_EQ(bars.count(), 1) << "told once";
    EXPECT_EQ(errorView(), nullptr);
    // 3 overdue and 2 awaiting from the load before the failure.
    EXPECT_EQ(find<AttentionHero>()->total()->text(), QStringLiteral("5"));
    EXPECT_EQ(paintedPage(), before);
    EXPECT_FALSE(screen->refreshMark()->isVisible());
    // A stopped site takes no requests, so the repeated reading can be counted just where there is
    // a reply.
    if (c.reply)
        EXPECT_EQ(site.requestsTo(summaryRoute).size(), reads + 1) << "the summary was read again";
}

INSTANTIATE_TEST_SUITE_P(Table, FailedDashboardRefresh, test::failedRefreshCases(),
                         test::failedRefreshName);

// F5 pressed twice on a slow site: the later reading is answered first and the earlier one last.
// What stays painted is the later answer, never the older one that happened to come back last.
TEST_F(DashboardRefreshTest, F5TwiceOnASlowSiteKeepsTheLaterAnswer)
{
    showFigures(QStringLiteral("en"));
    const int reads = int(site.requestsTo(summaryRoute).size());
    site.on("GET", summaryRoute, FakeReply::stall());
    pressF5();
    // The first request must have reached the stalling route before the route is changed, or it
    // would get the quick answer and the two would not cross.
    ASSERT_TRUE(waitUntil([this] { return site.stalledCount() == 1; }));
    site.on("GET", summaryRoute,
            FakeReply::json(json(R"({"message":{"metrics":{"overdue_tasks":7}}})")));
    pressF5();
    ASSERT_TRUE(waitUntil([this] { return find<AttentionHero>()->total()->text() == "7"; }));
    drainEvents(5);
    const QImage later = paintedPage();

    // The older reading is answered now, with 1, after 7 is already on the page.
    site.answerStalled(FakeReply::json(json(R"({"message":{"metrics":{"overdue_tasks":1}}})")));
    ASSERT_TRUE(waitUntilSettled(site));
    drainEvents(5);
    // Both presses sent a request: the second was not swallowed because the first was still open.
    EXPECT_EQ(site.requestsTo(summaryRoute).size(), reads + 2);
    EXPECT_EQ(find<AttentionHero>()->total()->text(), QStringLiteral("7"));
    EXPECT_EQ(find<KpiTile>(QStringLiteral("kpi_overdue_tasks"))->figureText(),
              QStringLiteral("7"));
    // The late answer must leave no trace in the painting, not even outside the two figures
    // checked above.
    EXPECT_EQ(paintedPage(), later);
}

// A refresh that takes its time leaves the figures painted until its answer, under a quiet
// busy mark that takes no focus and goes with the answer.
TEST_F(DashboardRefreshTest, AHeldRefreshKeepsTheFiguresUntilItsAnswer)
{
    showFigures(QStringLiteral("en"));
    const QImage before = paintedPage();
    RefreshMark *mark = screen->refreshMark();
    // The pixels at the mark's place before it appears. Without them visibility alone could not
    // tell that the mark is really painted.
    const QImage underMark = shownPixels(*mark);
    QWidget *focused = QApplication::focusWidget();
    site.on("GET", summaryRoute, FakeReply::stall());
    pressF5();
    ASSERT_TRUE(waitUntil([this] { return site.stalledCount() == 1; }));
    drainEvents(5);
    EXPECT_EQ(shown<QWidget>(QStringLiteral("dashboardLoading")), nullptr);
    EXPECT_EQ(paintedPage(), before) << "no skeleton in place of the figures";
    EXPECT_TRUE(mark->isVisible());
    EXPECT_NE(shownPixels(*mark), underMark) << "the mark is painted over the page";
    // The mark must not take the keyboard away from someone working on the page.
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_TRUE(laidOutWell(*screen));

    site.answerStalled(FakeReply::json(json(R"({"message":{"metrics":{"overdue_tasks":7}}})")));
    settle();
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(find<AttentionHero>()->total()->text(), QStringLiteral("7"));
    EXPECT_EQ(find<KpiTile>(QStringLiteral("kpi_overdue_tasks"))->figureText(),
              QStringLiteral("7"));
}

// F5 over a page scrolled down, with the focus on a card below the fold: once the answer is
// there the page shows the same place, painted alike, and the focus is where it was.
TEST_F(DashboardRefreshTest, ARefreshKeepsThePlaceAndTheFocus)
{
    QJsonArray attention;
    for (int i = 0; i < 12; ++i)
        attention.append(QJsonObject{{"kind", "pending_action"},
                                     {"title", QStringLiteral("Approve quote %1").arg(i)}});
    site.on("GET", summaryRoute,
            FakeReply::message(
                QJsonObject{{"metrics", QJsonObject{{"pending_actions", 12}, {"my_open_tasks", 4}}},
                            {"attention", attention}}));
    // Twelve cards in a window 600 high reach below the fold, which gives the page room to scroll.
    show(QStringLiteral("en"), {720, 600});
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    ASSERT_TRUE(waitUntilSettled(site));
    auto *page = qobject_cast<QScrollArea *>(screen->currentView());
    ASSERT_NE(page, nullptr);
    const QList<EntityCard *> cards =
        screen->findChildren<EntityCard *>(QStringLiteral("attentionCard"));
    ASSERT_EQ(cards.size(), 12);
    // The guarded pointer turns null if the refresh deletes the card, so the last check fails
    // cleanly instead of touching freed memory.
    QPointer<QWidget> focused = cards[8];
    focused->setFocus(Qt::TabFocusReason);
    // Scrolls after the focus is set, because moving the focus may scroll the page by itself. The
    // place is read once both are done.
    wheelNotches(*page->viewport(), -4);
    drainEvents(5);
    const int place = page->verticalScrollBar()->value();
    // At the top a page that lost its place would look the same as one that kept it.
    ASSERT_GT(place, 0);
    const QImage before = shownPixels(*page->viewport());

    const qsizetype reads = site.requestsTo(summaryRoute).size();
    pressF5();
    // Right after the key press the controller may not be loading yet, and settle() would return
    // too early. The recorded request shows that the refresh has begun.
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(summaryRoute).size() == reads + 1; }));
    settle();
    ASSERT_TRUE(waitUntilSettled(site));
    drainEvents(5);
    // Reads the same scroll area as before, so the refresh has to update the page in place.
    EXPECT_EQ(page->verticalScrollBar()->value(), place);
    EXPECT_EQ(shownPixels(*page->viewport()), before);
    EXPECT_TRUE(focused && QApplication::focusWidget() == focused.data());
}

// Each state, in the language with the longest words for it, both themes, narrow and wide: no
// text cut, nothing reaching outside its parent, no sideways scrolling, no faint text.
TEST_F(DashboardScreenTest, EveryStateFitsBothWidthsInBothThemes)
{
    // A state without an object name is expected to end in the error view. The table has 4 states,
    // which with 2 themes and 2 widths makes 16 pictures.
    const struct
    {
        const char *name;
        FakeReply reply;
        const char *language;
        const char *shown; // the object name of a widget the state shows
    } states[] = {
        {"figures",
         FakeReply::json(json(
             R"({"message":{"metrics":{"overdue_tasks":3,"pending_actions":2,"my_open_tasks":8,"open_deals":4,"open_leads":12,"work_orders_in_progress":1},
            "attention":[{"kind":"pending_action","title":"Approve the discount for Orman LLP","subtitle":"Quote SAL-QTN-0042","due":"2026-03-05 14:30"},
                         {"kind":"overdue_task","title":"Call back about the wardrobe"}]}})")),
         "ru", "kpi_overdue_tasks"},
        {"nothing-due",
         FakeReply::json(json(R"({"message":{"metrics":{"overdue_tasks":0,"my_open_tasks":0}}})")),
         "ru", "kpi_overdue_tasks"},
        {"loading", FakeReply::stall(), "en", "dashboardLoading"},
        {"error", FakeReply::failure(403, "PermissionError"), "kk", nullptr},
    };
    // A count of 1000 gives the bell its longest text, "999+", so the widest badge takes part in
    // the layout check.
    site.on("GET", countRoute, FakeReply::message(1000));
    for (const auto &state : states)
        for (const bool dark : {false, true}) {
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            for (const int width : {700, 1100}) {
                // The tag names both the trace and the picture, for example
                // dashboard-loading-dark-700, so it must differ for each combination.
                const QString tag = QStringLiteral("dashboard-%1-%2-%3")
                                        .arg(state.name, dark ? "dark" : "light")
                                        .arg(width);
                SCOPED_TRACE(tag.toStdString());
                site.on("GET", summaryRoute, state.reply);
                // A stalled state has to be shown without waiting, as its loading lasts until the
                // site is told to answer.
                const bool stalls = state.reply.action == FakeReply::Action::Stall;
                show(QString::fromLatin1(state.language), {width, 1150}, !stalls);
                if (state.shown)
                    ASSERT_NE(shown<QWidget>(QString::fromLatin1(state.shown)), nullptr);
                else
                    ASSERT_NE(errorView(), nullptr);
                EXPECT_TRUE(laidOutWell(*screen));
                keepPicture(screen.get(), tag);
                if (stalls) {
                    // The screen goes before the held request is answered, so the 503 does not
                    // land on a page. Answering it leaves no open request behind for the next
                    // round.
                    screen.reset();
                    site.answerStalled(FakeReply::failure(503, "Exception"));
                    drainEvents();
                }
            }
        }
}

} // namespace tavrik::test::dashboard_screen_test
