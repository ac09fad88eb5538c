/*
 * Drives the running application by keyboard alone and checks where the focus lands: on which
 * widgets Tab stops, whether the focus ring follows, where typed text goes on arrival and what
 * Enter does on a failed page. Each test starts the application signed in or signed out, waits for
 * the router to reach the expected page and lets pending events run before it sends keys. Keys go
 * to whatever widget has the focus, or to the window if none has, so a wrong focus shows up as a
 * wrong result.
 */
#include "app/startup.h"
#include "core/design/controls/focus_ring.h"
#include "core/design/controls/form_field.h"
#include "core/design/states/error_view.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/navigation/routes.h"
#include "core/navigation/sidebar_tile.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/assistant/presentation/chat_composer.h"
#include "features/assistant/presentation/chat_conversation_view.h"
#include "features/assistant/presentation/chat_screen.h"
#include "features/assistant/presentation/composer_field.h"
#include "features/auth/presentation/login_screen.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Tabs round a whole page of the running application: every stop is a control, and the ring
// stands around it.
class KeyboardFocusTest : public ThemedTest
{
protected:
    SessionHarness harness;
    RunningApplication running;

    // The window goes before the container, so no widget outlives the objects it was given from
    // there, and both go before the theme fixture is torn down.
    void TearDown() override
    {
        running.window.reset();
        running.container.reset();
        ThemedTest::TearDown();
    }

    // Starts the application in English on the harness storage. With signedIn false no session is
    // stored, so the sign-in page comes first; the site's sign-in reply is registered in both
    // cases. The long user name gives the pages that show it a demanding text to lay out.
    void start(bool signedIn)
    {
        harness.routeSignIn("sid-1", "a.very.long.user.name.of.the.sales.desk@tavrik-furniture.kz");
        if (signedIn)
            harness.storeSession(SessionCredentials{
                "a.very.long.user.name.of.the.sales.desk@tavrik-furniture.kz", "sid-1"});
        running = startApplication(
            AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
            [] { return std::make_shared<MemoryPreferences>(); },
            {deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
             secureStoreProvider.overrideWithValue(harness.storage)});
        // Qt reports a focus widget only in an active window, so the keys sent later depend on
        // this activation.
        QApplication::setActiveWindow(running.window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(running.window.get()));
    }

    Router &router() { return *running.container->read(routerProvider); }

    // Each widget Tab stops at, in order, until the first one comes round again.
    QList<QWidget *> tabStops()
    {
        QList<QWidget *> stops;
        // The walk ends when the focus is lost or reaches a widget already listed: stops A, B, C
        // and then A again give three entries. The limit of 80 ends it on a page where Tab keeps
        // finding new widgets.
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : running.window.get(),
                            Qt::Key_Tab);
            // Lets the focus change and the ring's move take effect before either is looked at.
            drainEvents();
            QWidget *focused = QApplication::focusWidget();
            if (!focused || stops.contains(focused))
                break;
            stops << focused;
            FocusRing *ring = FocusRing::shownIn(running.window.get());
            // The ring must stand around the very widget that has the focus; a ring that is
            // missing or left on the previous stop fails here, with both widgets named.
            EXPECT_TRUE(ring && ring->target() == focused)
                << describe(focused) << " ring on "
                << (ring && ring->target() ? describe(ring->target()) : std::string("nothing"));
        }
        return stops;
    }

    // Class, object name and accessible name together, so a failure message identifies a widget
    // even when one of the names is empty.
    static std::string describe(const QWidget *widget)
    {
        return (QString::fromLatin1(widget->metaObject()->className()) + " '" +
                widget->objectName() + "' " + widget->accessibleName())
            .toStdString();
    }

    // Buttons and line edits count by their type. Any other widget counts only if it has an
    // accessible name, so a plain container that takes the focus by accident is reported.
    static bool isControl(const QWidget *widget)
    {
        return qobject_cast<const QAbstractButton *>(widget) ||
               qobject_cast<const QLineEdit *>(widget) || !widget->accessibleName().isEmpty();
    }
};

TEST_F(KeyboardFocusTest, EveryStopOfTheSignInPageIsAControlWithTheRing)
{
    start(false);
    ASSERT_TRUE(waitUntil([&] { return router().currentPage().page.name == "login"; }));
    drainEvents();
    const QList<QWidget *> stops = tabStops();
    // A lower bound on the stops, because the loop below would pass on an empty list if Tab moved
    // nowhere.
    EXPECT_GE(stops.size(), 4);
    for (QWidget *stop : stops)
        EXPECT_TRUE(isControl(stop)) << describe(stop);
}

TEST_F(KeyboardFocusTest, EveryStopOfTheShellWithProfileAndSettingsIsAControlWithTheRing)
{
    start(true);
    ASSERT_TRUE(waitUntil([&] { return router().hasShell(); }));
    // The second location is pushed on top of the first without going back, and each gets its own
    // round of Tab; the trace names the location in a failure.
    for (const QString location : {"/profile", "/settings"}) {
        SCOPED_TRACE(location.toStdString());
        router().push(location);
        drainEvents();
        const QList<QWidget *> stops = tabStops();
        EXPECT_GE(stops.size(), 3);
        for (QWidget *stop : stops)
            EXPECT_TRUE(isControl(stop)) << describe(stop);
    }
}

} // namespace

namespace {

TEST_F(KeyboardFocusTest, TheSelectedSidebarEntryIsBoldFromTheFirstDisplay)
{
    start(true);
    ASSERT_TRUE(waitUntil([&] { return router().hasShell(); }));
    drainEvents();
    SidebarTile *selected = nullptr;
    // Hidden tiles are passed over: only the entry the user sees as selected counts.
    for (SidebarTile *tile : running.window->findChildren<SidebarTile *>())
        if (tile->isSelected() && tile->isVisible())
            selected = tile;
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->label(), "Assistant");
    // Nothing has been pressed or hovered since the start, so the weight read here is the one from
    // the first display.
    EXPECT_EQ(selected->findChild<QLabel *>()->font().weight(), QFont::DemiBold);
}

} // namespace

namespace {

// Arriving at the chat, signed in already (true) or through the sign-in page (false), and typing
// writes the question into the composer, not into the sidebar.
class ChatArrivalTest : public KeyboardFocusTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ChatArrivalTest, TypingOnArrivalWritesIntoTheComposer)
{
    const bool signedIn = GetParam();
    // The server's address is stored beforehand, so signing in needs only the e-mail and the
    // password and goes to the fake site.
    if (!signedIn)
        harness.storage->entries.insert(SecureCredentialStore::serverKey, harness.site.url());
    start(signedIn);
    if (!signedIn) {
        ASSERT_TRUE(waitUntil([&] { return router().currentPage().page.name == "login"; }));
        drainEvents();
        auto *login = running.window->findChild<LoginScreen *>();
        ASSERT_TRUE(login);
        QTest::keyClicks(login->emailField()->edit(), "owner@tavrik.kz");
        QTest::keyClicks(login->passwordField()->edit(), "correct horse");
        // Enter in the password field submits the form, so the sign-in path too is done without
        // the mouse.
        QTest::keyClick(login->passwordField()->edit(), Qt::Key_Return);
    }
    // The shell, the location and the chat screen are all waited for, since typing earlier could
    // still reach the page being left.
    ASSERT_TRUE(waitUntil([&] {
        return router().hasShell() && router().currentLocation().path == "/chat" &&
               running.window->findChild<ChatScreen *>();
    }));
    drainEvents();
    // Sent to the focused widget and not to the composer directly: the text ends up in the
    // composer only if arriving put the focus there.
    QTest::keyClicks(
        QApplication::focusWidget() ? QApplication::focusWidget() : running.window.get(), "Stock?");
    ChatComposer *composer = running.window->findChild<ChatScreen *>()->conversation()->composer();
    EXPECT_EQ(composer->field()->toPlainText(), "Stock?");
}

// Bool() gives false and then true, named ThroughSignIn and SignedIn in the test names.
INSTANTIATE_TEST_SUITE_P(Arrivals, ChatArrivalTest, ::testing::Bool(), [](const auto &info) {
    return std::string(info.param ? "SignedIn" : "ThroughSignIn");
});

} // namespace

TEST_F(KeyboardFocusTest, EnterOnARecordThatFailedToLoadTriesAgainInsteadOfLeaving)
{
    // The pattern covers every lead, so each read of the record fails, including the one the press
    // sets off.
    harness.site.on("GET", "/api/resource/CRM Lead/*", FakeReply::failure(500, "Exception"));
    start(true);
    ASSERT_TRUE(waitUntil([&] { return router().hasShell(); }));
    // Puts the sales list beneath the record, so there is a page to fall back to and leaving by
    // mistake would change the location.
    router().go(QStringLiteral("/sales"));
    drainEvents();
    router().push(Routes::lead(QStringLiteral("LEAD-1")));
    ErrorView *failed = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Only a visible error with a button will do, because the focus is then compared with that
        // button.
        for (ErrorView *view : running.window->findChildren<ErrorView *>())
            if (view->isVisible() && view->primaryButton())
                failed = view;
        return failed != nullptr;
    }));
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == failed->primaryButton(); }))
        << "focus on "
        << (QApplication::focusWidget() ? describe(QApplication::focusWidget()) : "nothing");

    // A load tries again on its own before it fails: the press reads the record anew after all
    // those.
    const auto reads = [&] { return harness.site.requestsTo("/api/resource/CRM Lead/*").size(); };
    // Taken after the error is shown, when the automatic attempts are over: if those made 3 reads,
    // the press has to bring the count to at least 4.
    const qsizetype before = reads();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return reads() > before; }))
        << harness.site.log().join(" | ").toStdString();
    // The location is still the record's, so Enter pressed the retry button and not a way back.
    EXPECT_EQ(router().currentLocation().path, Routes::lead(QStringLiteral("LEAD-1")));
}
