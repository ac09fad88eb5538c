/*
 * Checks how a location given from outside reaches the screen: parsed from the arguments, handed
 * over by a later start through an InstanceChannel, or given straight to the location opener. Most
 * tests run the whole application in the fixture, hand a location over from a second channel in
 * the same process, and wait for the router and its view to follow. They then look at what the
 * user would notice: the page, its parameters, the stack behind it, where back leads and whether
 * an open dialog is gone. Signed out, or while the session is still being read, the location has
 * to wait in the opener.
 */
#include "app/instance_channel.h"
#include "app/later_starts.h"
#include "app/launch_location.h"
#include "app/startup.h"
#include "core/api/http_client_providers.h"
#include "core/design/controls/busy_button.h"
#include "core/design/overlays/request_dialog.h"
#include "core/navigation/location_opener.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"
#include "whole_application_test.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QUuid>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The program's name is skipped, as is anything starting with a dash; the first argument left is
// trimmed and given a leading slash if it has none, so "admin-stats" becomes "/admin-stats".
// Escapes stay as written, since decoding belongs to the router. An empty argument, one with a
// line break and one of 3001 characters give no location.
TEST(LaunchLocation, TakesTheFirstArgumentThatIsNotAnOptionAsAPath)
{
    const std::vector<std::pair<QStringList, std::optional<QString>>> cases{
        {{"TavrikZivi"}, std::nullopt},
        {{"TavrikZivi", "/settings/memory"}, "/settings/memory"},
        {{"TavrikZivi", "/orders/SO%2F0042"}, "/orders/SO%2F0042"},
        {{"TavrikZivi", "admin-stats"}, "/admin-stats"},
        {{"TavrikZivi", "--reverse", "  /today "}, "/today"},
        {{"TavrikZivi", ""}, std::nullopt},
        {{"TavrikZivi", "/orders/\nSO"}, std::nullopt},
        {{"TavrikZivi", "/" + QString(3000, 'x')}, std::nullopt},
    };
    // The arguments are cut to 60 characters in the failure message, so that the overlong case
    // stays readable.
    for (const auto &[arguments, expected] : cases)
        EXPECT_EQ(launchLocation(arguments), expected)
            << arguments.join(' ').left(60).toStdString();
}

// Shared by the dialog that posts the write and the test that looks for it on the site, so that
// both mean the same path.
const QString dialogMethod = QStringLiteral("app.api.complete_operation");

// A page's write dialog: Enter confirms it, and confirming posts the write to the server.
class PageWriteDialog : public RequestDialog
{
public:
    PageWriteDialog(QWidget *page, FrappeClient client)
        : RequestDialog(page, 480)
        , m_client(std::move(client))
    {
        // The dialog deletes itself once closed, so a test may hold it only through a QPointer and
        // has to accept null as closed.
        setAttribute(Qt::WA_DeleteOnClose);
        column()->addWidget(titleRow(std::nullopt, QStringLiteral("Complete"), std::nullopt));
        column()->addWidget(actionRow(QStringLiteral("Cancel"), QStringLiteral("Complete")));
        // Makes Enter submit, so a dialog that kept the keyboard after its page had left would be
        // caught by a single key press.
        setDefaultButton(confirmButton());
    }

    // Counts confirmations on the dialog's side, apart from the requests that reach the site.
    int submitted = 0;

protected:
    void submit() override
    {
        ++submitted;
        // submit() returns without waiting for the answer; the task is kept in the dialog.
        // m_writes is declared after m_client, so the tasks are destroyed before the client they
        // were started from.
        m_writes.push_back(m_client.callMethod(dialogMethod, MethodParams{}, true));
    }

private:
    FrappeClient m_client;
    std::vector<QCoro::Task<QJsonObject>> m_writes;
};

// The running application with its channel for later starts, as main() wires it; a later start
// is another channel handing its location over the same socket name.
class LocationHandOverTest : public test::WholeApplicationTest
{
protected:
    // A fresh name for each test, so that neither an application running on this computer nor
    // another test answers on the same socket.
    InstanceChannel channel{QStringLiteral("tavrik-test-") +
                            QUuid::createUuid().toString(QUuid::Id128)};

    void SetUp() override { WholeApplicationTest::SetUp(); }

    void start(bool signedIn)
    {
        // The session is stored before the launch, because the starting application reads it;
        // without one the start ends at the login page. The channel is served last, as the window
        // and the opener it needs exist only after launch().
        if (signedIn)
            storeSession();
        launch();
        ASSERT_TRUE(channel.listen());
        serveLaterStarts(channel, running.window.get(), *running.locations);
    }

    Router &router() { return *running.container->read(routerProvider); }

    bool showing(const QString &routeName)
    {
        // True only when the router names the route and the view has a widget for the current
        // page. Parameters are not compared, so a caller that cares which record is open checks
        // them itself.
        return router().currentPage().page.name == routeName &&
               running.window->routerView()->currentPageWidget() != nullptr;
    }

    // A second start of the application with this location.
    bool startAgainWith(const std::optional<QString> &location)
    {
        // This channel only shares the name and never listens. True means that the running
        // application took the message, not that the page is already shown, so callers wait for
        // the page afterwards.
        return InstanceChannel(channel.name()).handOver(location);
    }
};

TEST_F(LocationHandOverTest, ALaterStartOpensItsLocationOverTheShellOfTheSignedInUser)
{
    start(true);
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::chat); }));
    struct Case
    {
        QString location;
        QString page;
        QString param;
        QString value;
    };
    // The cases run in one application, each opening over what the one before left.
    // "/orders/SO%2F0042%25" gives the name "SO/0042%": the escaped slash does not split the path.
    // "%zz" is no valid escape and reaches the page unchanged, and an unknown place still gets a
    // page, with the shell kept beneath.
    const std::vector<Case> cases{
        {"/settings", RouteName::settings, {}, {}},
        {"/orders/SO%2F0042%25", RouteName::orderDetail, "name", "SO/0042%"},
        {"/settings/memory", RouteName::memory, {}, {}},
        {"/admin-stats", RouteName::adminStats, {}, {}},
        {"/no/such/place", RouteName::notFound, {}, {}},
        {"/orders/%zz", RouteName::orderDetail, "name", "%zz"},
        {"/dashboard", RouteName::dashboard, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        ASSERT_TRUE(startAgainWith(c.location)) << "the later start was taken";
        ASSERT_TRUE(waitUntil([&] { return showing(c.page); }));
        if (!c.param.isEmpty())
            EXPECT_EQ(router().currentPage().page.param(c.param), c.value);
        EXPECT_TRUE(router().hasShell()) << "back leads to where the user was";
    }
}

TEST_F(LocationHandOverTest, AHandedLocationStandsOnceAndBackLeadsWhereTheUserWas)
{
    start(true);
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::chat); }));
    // Counts the hand-overs that arrived. Where the user already stands on the handed page, as
    // with /tasks over /tasks, showing() is true from the start and alone would prove nothing.
    int handled = 0;
    QObject::connect(&channel, &InstanceChannel::activationRequested, running.window.get(),
                     [&handled] { ++handled; });
    struct Case
    {
        const char *before; // where the user stands
        const char *handed;
        QString page;
        size_t pages;          // on the branch shown
        const char *afterBack; // "" when back leaves no page of the branch
    };
    // A lead handed over while the user is on /chat stands on the sales branch above its root,
    // which makes two pages, yet back leads to /chat and not to /sales. Only when the user was
    // already on that lead does back lead to /sales. Another tab of the same screen replaces the
    // page instead of adding one.
    const Case cases[] = {
        {"/tasks", "/tasks", RouteName::tasks, 1, ""},
        {"/sales", "/sales?tab=quotes", RouteName::sales, 1, ""},
        {"/tasks", "/chat", RouteName::chat, 1, ""},
        {"/chat", "/sales/lead/L-1", RouteName::leadDetail, 2, "/chat"},
        {"/dashboard/notifications", "/sales/lead/L-1", RouteName::leadDetail, 2,
         "/dashboard/notifications"},
        {"/sales/lead/L-1", "/sales/lead/L-1", RouteName::leadDetail, 2, "/sales"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " <- " + c.handed);
        router().go(QString::fromUtf8(c.before));
        const int before = handled;
        ASSERT_TRUE(startAgainWith(QString::fromUtf8(c.handed)));
        ASSERT_TRUE(waitUntil([&] { return handled > before && showing(c.page); }));
        EXPECT_EQ(router().currentLocation().toString(), QString::fromUtf8(c.handed));
        // No page may lie over the shell here; otherwise the branch's stack counted next would not
        // be the one on screen.
        ASSERT_TRUE(router().topPages().empty());
        EXPECT_EQ(router().branchPages(router().currentBranch()).size(), c.pages);
        // The condition runs first, so the location read is the one after going back; a refused
        // pop() gives a null string.
        EXPECT_EQ(router().pop() ? router().currentLocation().toString() : QString(),
                  QString::fromUtf8(c.afterBack));
    }
}

TEST_F(LocationHandOverTest, ALocationStandingOnAStackIsReturnedToWithItsPage)
{
    start(true);
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::chat); }));
    int handled = 0;
    QObject::connect(&channel, &InstanceChannel::activationRequested, running.window.get(),
                     [&handled] { ++handled; });
    struct Case
    {
        QStringList steps; // handed over; "go:" the user's own navigation
        QStringList shownStack;
        const char *afterBack;
    };
    // In the first case /settings/memory opens over /settings, and handing /settings over again
    // drops it, which leaves a stack of one page with /chat behind it. In the third the user left
    // for /tasks in between, so back from the lead leads there and not to the page before the
    // first hand-over.
    const Case cases[] = {
        {{"/settings", "/settings/memory", "/settings"}, {"/settings"}, "/chat"},
        {{"/sales/lead/L-1", "/sales/deal/D-1", "/sales/lead/L-1"},
         {"/sales", "/sales/lead/L-1"},
         "/chat"},
        {{"/sales/lead/L-1", "go:/tasks", "/sales/lead/L-1"},
         {"/sales", "/sales/lead/L-1"},
         "/tasks"},
        {{"/sales/lead/L-1", "/sales/customer/C-1", "/dashboard/notifications", "/sales/lead/L-1"},
         {"/sales", "/sales/lead/L-1"},
         "/dashboard/notifications"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steps.join(" > ").toStdString());
        // Visits the root of each branch from the last to the first, so that a case does not start
        // on the pages of the one before and ends up on branch 0, the /chat that back is expected
        // to reach.
        for (int branch = Router::branchCount - 1; branch >= 0; --branch)
            router().go(router().branchRootPath(branch));
        // The widget each location had when first handed over. The QPointer turns null if that
        // page is destroyed, so a page made anew cannot pass for the old one, even at the same
        // memory address.
        QHash<QString, QPointer<QWidget>> firstShown;
        for (const QString &step : c.steps) {
            if (step.startsWith("go:")) {
                router().go(step.mid(3));
                continue;
            }
            const int before = handled;
            ASSERT_TRUE(startAgainWith(step));
            ASSERT_TRUE(waitUntil([&] {
                return handled > before && router().currentLocation().toString() == step &&
                       running.window->routerView()->currentPageWidget();
            }));
            // Later visits do not overwrite the entry: the comparison below is with the widget of
            // the first one.
            if (!firstShown.contains(step))
                firstShown.insert(step, running.window->routerView()->currentPageWidget());
        }
        const QString last = c.steps.back();
        EXPECT_EQ(running.window->routerView()->currentPageWidget(), firstShown.value(last))
            << "the page is returned to, not made again";
        // Pages over the shell hide the branch, so they are the stack on screen whenever there are
        // any.
        const auto &stack = router().topPages().empty()
                                ? router().branchPages(router().currentBranch())
                                : router().topPages();
        QStringList shown;
        for (const RouterPage &page : stack)
            shown << page.page.location.toString();
        EXPECT_EQ(shown, c.shownStack);
        EXPECT_EQ(router().pop() ? router().currentLocation().toString() : QString(),
                  QString::fromUtf8(c.afterBack));
    }
}

// A page leaves the screen for a handed location, whatever replaces it: its dialog goes with it,
// and Enter afterwards confirms nothing.
TEST_F(LocationHandOverTest, ADialogLeavesTheScreenWithItsPage)
{
    start(true);
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::chat); }));
    // Enter is sent to the window that has the focus, so the application's window has to be the
    // active one.
    running.window->activateWindow();
    struct Case
    {
        const char *before; // the page the dialog is open on
        const char *handed;
    };
    const Case cases[] = {
        {"/tasks", "/chat"},                      // a branch's screen, for another branch
        {"/sales", "/sales/lead/L-1"},            // a page pushed over it on its branch
        {"/tasks", "/orders"},                    // a page over the shell
        {"/sales/lead/L-1", "/dashboard"},        // a pushed page, for another branch
        {"/production/WO-1", "/orders"},          // a page over the shell, for another one
        {"/orders", "/tasks"},                    // a page over the shell, for the shell
        {"/settings/memory", "/settings/memory"}, // the same location: the page stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " <- " + c.handed);
        router().go(QString::fromUtf8(c.before));
        ASSERT_TRUE(waitUntil([&] {
            return router().currentLocation().toString() == QString::fromUtf8(c.before) &&
                   running.window->routerView()->currentPageWidget();
        }));
        QWidget *page = running.window->routerView()->currentPageWidget();
        QPointer<PageWriteDialog> dialog(
            new PageWriteDialog(page, running.container->read(frappeClientProvider)));
        dialog->open();
        // Compared as byte arrays, because == on the two char pointers would compare addresses.
        const bool pageStays = QByteArray(c.before) == QByteArray(c.handed);

        ASSERT_TRUE(startAgainWith(QString::fromUtf8(c.handed)));
        ASSERT_TRUE(waitUntil([&] {
            return router().currentLocation().toString() == QString::fromUtf8(c.handed) &&
                   running.window->routerView()->currentPageWidget();
        }));
        // The counterpart of the other cases: a dialog may not be closed by just any hand-over. It
        // is rejected here so that it does not stay open into a following case.
        if (pageStays) {
            EXPECT_TRUE(dialog && dialog->isOpen()) << "its page is still on the screen";
            dialog->reject();
            continue;
        }
        // A closed dialog may still await its deletion or be gone already; both count as having
        // left.
        EXPECT_TRUE(!dialog || dialog->isClosed());
        // As the platform delivers it, to whatever has the keyboard now; and to the dialog itself
        // should it still be there.
        if (QWindow *focused = QGuiApplication::focusWindow())
            QTest::keyClick(focused, Qt::Key_Return);
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : running.window.get(),
                            Qt::Key_Return);
        if (dialog)
            QTest::keyClick(dialog.data(), Qt::Key_Return);
        EXPECT_TRUE(!dialog || dialog->submitted == 0);
        // A read answered after the key: a write it had started would have gone out before.
        awaitTask(running.container->read(frappeClientProvider)
                      .callMethod(QStringLiteral("frappe.auth.get_logged_user")));
        // The site keeps its requests over the whole loop, so this also covers the cases before.
        EXPECT_TRUE(harness.site.requestsTo("/api/method/" + dialogMethod).isEmpty());
    }
}

TEST_F(LocationHandOverTest, ALaterStartWithoutALocationOnlyBringsTheWindowForward)
{
    start(true);
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::chat); }));
    // Minimized, the window has a state whose end can be observed; the page must stay as it was,
    // since there is no location to go to.
    running.window->showMinimized();
    ASSERT_TRUE(startAgainWith(std::nullopt));
    EXPECT_TRUE(waitUntil([&] { return !running.window->isMinimized(); }));
    EXPECT_TRUE(showing(RouteName::chat));
}

TEST_F(LocationHandOverTest, SignedOutTheLocationOpensAfterSigningIn)
{
    start(false);
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::login); }));
    ASSERT_TRUE(startAgainWith(QStringLiteral("/orders/SO%2F0042")));
    // Lets the handed location arrive before the login page is checked, which would otherwise pass
    // simply because nothing had happened yet.
    drainEvents();
    EXPECT_TRUE(showing(RouteName::login)) << "the sign-in road comes first";
    // The location waits in its escaped form; only the page opened after signing in sees the name
    // as "SO/0042".
    EXPECT_EQ(running.locations->pending(), QStringLiteral("/orders/SO%2F0042"));

    awaitTask(running.container->notifier(sessionProvider)
                  .signIn(harness.site.url(), "anna@tavrik.kz", "secret"));
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::orderDetail); }));
    EXPECT_EQ(router().currentPage().page.param("name"), QStringLiteral("SO/0042"));
    // Once opened, the location is forgotten, so that it cannot open a second time.
    EXPECT_FALSE(running.locations->pending().has_value());
}

TEST_F(LocationHandOverTest, SignedOutALocationOnTheSignInRoadOpensAtOnce)
{
    start(false);
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::login); }));
    // Registration can be reached signed out, so the opener has no reason to hold this location
    // back.
    running.locations->open(QStringLiteral("/register"));
    EXPECT_TRUE(waitUntil([&] { return showing(RouteName::registration); }));
    EXPECT_FALSE(running.locations->pending().has_value());
}

// A location handed over while the stored session is still being read waits for it, then opens
// in the restored shell while the server's check of the session is still on its way.
TEST_F(LocationHandOverTest, TheLocationOfTheFirstStartWaitsForTheStoredSession)
{
    // Both holds are set before the start, which begins reading the session at once: the stalled
    // reply keeps the server's check open, the held reads keep the session unknown.
    harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::stall());
    harness.storage->readsHeld = true;
    start(true);
    running.locations->open(QStringLiteral("/settings"));
    // With the session unknown, neither the login page nor the shell may appear yet.
    EXPECT_TRUE(showing(RouteName::splash));
    harness.storage->readsHeld = false;
    ASSERT_TRUE(waitUntil([&] { return showing(RouteName::settings); }));
    EXPECT_TRUE(router().hasShell());
    // One stalled request shows that the check was sent and is still unanswered while the settings
    // page is already open.
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 1; }));
    harness.site.answerStalled(FakeReply::message("anna@tavrik.kz"));
    ASSERT_TRUE(waitUntil(
        [&] { return !running.container->notifier(sessionProvider).isCheckingRestoredSession(); }));
    // The answer confirms the session and must not move the user off the page.
    EXPECT_TRUE(showing(RouteName::settings));
}

TEST(InstanceChannel, NobodyListeningMeansThisStartRunsTheWindow)
{
    InstanceChannel later(QStringLiteral("tavrik-test-") +
                          QUuid::createUuid().toString(QUuid::Id128));
    // With no listener under this fresh name the hand-over fails, which tells a start that it is
    // the first; the limit of 200 ms bounds the wait.
    EXPECT_FALSE(later.handOver(QStringLiteral("/settings"), std::chrono::milliseconds(200)));
}

TEST(InstanceChannel, TheNameIsTheSameForEveryStartOfOneUser)
{
    // Each start works the name out by itself, so a name that differed from call to call would
    // leave a later start with nobody to hand its location to.
    EXPECT_EQ(InstanceChannel::nameForUser(), InstanceChannel::nameForUser());
    EXPECT_TRUE(InstanceChannel::nameForUser().startsWith("tavrik-zivi-"));
}

} // namespace
