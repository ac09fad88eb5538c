#include "app/startup.h"
#include "app/tavrik_rodo_app.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/auth/signed_out_note.h"
#include "core/navigation/adaptive_shell.h"
#include "core/navigation/location_opener.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "core/updates/update_controller.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/presentation/chat_screen.h"
#include "features/dashboard/presentation/dashboard_screen.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString infoPath = "/api/method/tavrik_ai.tavrik_ai.chat.info";
const QString summaryPath = "/api/method/tavrik_ai.tavrik_ai.dashboard.get_summary";
const QString updatePath = "/api/method/tavrik_ai.tavrik_ai.updates.latest";

// Runs `seen` at the first event an object of the window receives that `matches` picks.
class FirstEventOf : public QObject
{
public:
    FirstEventOf(std::function<bool(QObject *, QEvent *)> matches, std::function<void()> seen)
        : m_matches(std::move(matches))
        , m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen && m_matches(watched, event))
            std::exchange(m_seen, nullptr)();
        return false;
    }

private:
    std::function<bool(QObject *, QEvent *)> m_matches;
    std::function<void()> m_seen;
};

// The application started and started again over the same protected storage and preferences, as
// on the user's computer.
class KeyringAtStartTest : public ThemedTest
{
protected:
    SessionHarness harness;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    RunningApplication running;

    void SetUp() override
    {
        ThemedTest::SetUp();
        harness.routeSignIn("sid-1", "anna@tavrik.kz");
    }
    void TearDown() override
    {
        quit();
        ThemedTest::TearDown();
    }

    void launch()
    {
        quit();
        running = startApplication(
            AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
            [this] { return preferences; },
            {deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
             secureStoreProvider.overrideWithValue(harness.storage)});
    }
    void quit()
    {
        running.window.reset();
        running.container.reset();
        drainEvents();
    }
    // Where the started application settled: its location once the session is known.
    QString settledLocation()
    {
        waitUntil([this] {
            const QString location =
                running.container->read(routerProvider)->currentLocation().toString();
            return location == "/chat" || location == "/login";
        });
        return running.container->read(routerProvider)->currentLocation().toString();
    }
    QString sessionServer() const
    {
        return running.container->read(sessionValueProvider)->serverUrl;
    }
};

} // namespace

// Reading the stored session loads the keyring's libraries and runs its key exchange: the window
// paints its first frame before any of that is asked for.
TEST_F(KeyringAtStartTest, TheStoredSessionIsReadAfterTheFirstPaint)
{
    harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
    std::optional<int> readsAtFirstPaint;
    FirstEventOf firstPaint(
        [](QObject *watched, QEvent *event) {
            return event->type() == QEvent::Paint && watched->isWidgetType() &&
                   qobject_cast<TavrikRodoApp *>(static_cast<QWidget *>(watched)->window());
        },
        [&] { readsAtFirstPaint = harness.storage->reads; });
    launch();

    EXPECT_EQ(settledLocation(), "/chat");
    ASSERT_TRUE(readsAtFirstPaint);
    EXPECT_EQ(*readsAtFirstPaint, 0);
    EXPECT_GT(harness.storage->reads, 0);
}

// The landing page's first request is asked for before the shell around it is built.
TEST_F(KeyringAtStartTest, TheLandingPageAsksForItsDataBeforeTheShellIsBuilt)
{
    harness.site.on("GET", infoPath, FakeReply::message(QJsonObject{}));
    harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
    std::optional<bool> askedBeforeShell;
    FirstEventOf shellBuilt(
        [](QObject *watched, QEvent *) { return qobject_cast<AdaptiveShell *>(watched); },
        [&] { askedBeforeShell = running.container->exists(assistantInfoProvider); });
    launch();

    EXPECT_EQ(settledLocation(), "/chat");
    ASSERT_TRUE(askedBeforeShell);
    EXPECT_TRUE(*askedBeforeShell);
    EXPECT_TRUE(waitUntil([&] { return !harness.site.requestsTo(infoPath).isEmpty(); }));
}

// A start signed out asks the keyring nothing once a read or a sign-out proved it holds no
// credentials; a stored session is never hidden by that: signing in removes the proof first, and
// a read that failed proves nothing.
TEST_F(KeyringAtStartTest, ASignedOutStartAsksTheKeyringNothingButNeverHidesAStoredSession)
{
    harness.storage->entries.insert(SecureCredentialStore::serverKey, harness.site.url());
    harness.storage->readsLocked = true;
    launch();
    ASSERT_TRUE(waitUntil(
        [&] { return storedSessionUnreadable(running.container->read(sessionProvider)); }));
    EXPECT_FALSE(preferences->values.contains(SignedOutNote::key)) << "a locked keyring";

    harness.storage->readsLocked = false;
    launch();
    EXPECT_EQ(settledLocation(), "/login");
    EXPECT_EQ(sessionServer(), harness.site.url());

    const int readsBefore = harness.storage->reads;
    launch();
    EXPECT_EQ(settledLocation(), "/login");
    EXPECT_EQ(harness.storage->reads, readsBefore) << "known signed out";
    EXPECT_EQ(sessionServer(), harness.site.url()) << "the address the keyring keeps";

    test::awaitTask(running.container->notifier(sessionProvider)
                        .signIn(harness.site.url(), "anna@tavrik.kz", "secret"));
    launch();
    EXPECT_EQ(settledLocation(), "/chat") << "signed in since";

    test::awaitTask(running.container->notifier(sessionProvider).signOut());
    const int readsSignedOut = harness.storage->reads;
    launch();
    EXPECT_EQ(settledLocation(), "/login");
    EXPECT_EQ(harness.storage->reads, readsSignedOut);
}

// A start given /dashboard (as on the command line) lands there at once: the assistant's page,
// where a restored session lands otherwise, is neither built nor asked for on the way; it is
// built, and asks, once the user goes there.
TEST_F(KeyringAtStartTest, AStartGivenTheHomePageBuildsAndReadsOnlyThatPage)
{
    harness.site.on("GET", summaryPath, FakeReply::message(QJsonObject{}));
    harness.site.on("GET", infoPath, FakeReply::message(QJsonObject{}));
    harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
    launch();
    running.locations->open(QStringLiteral("/dashboard"));
    Router &router = *running.container->read(routerProvider);
    ASSERT_TRUE(waitUntil([&] {
        return router.currentLocation().path == "/dashboard" &&
               running.window->findChild<DashboardScreen *>() &&
               !harness.site.requestsTo(summaryPath).isEmpty();
    }));
    EXPECT_FALSE(running.container->exists(assistantInfoProvider));
    EXPECT_FALSE(running.window->findChild<ChatScreen *>());
    EXPECT_TRUE(harness.site.requestsTo(infoPath).isEmpty());
    // The page landed on holds the keyboard, so Tab goes on to its own first control.
    auto *home = running.window->findChild<DashboardScreen *>();
    QWidget *focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && (focused == home || home->isAncestorOf(focused)))
        << (focused ? focused->metaObject()->className() : "no focus");

    router.goBranch(0);
    EXPECT_TRUE(waitUntil([&] {
        return running.window->findChild<ChatScreen *>() &&
               !harness.site.requestsTo(infoPath).isEmpty();
    }));
}

// A start asks for an update once: the window activated as the shell comes up, before the first
// check has left, is no return to the foreground.
TEST_F(KeyringAtStartTest, AStartAsksForAnUpdateOnce)
{
    harness.site.on("GET", updatePath, FakeReply::message(QJsonObject{{"available", false}}));
    harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
    FirstEventOf shellShown(
        [](QObject *watched, QEvent *event) {
            return event->type() == QEvent::ShowToParent && qobject_cast<AdaptiveShell *>(watched);
        },
        [] { Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive); });
    launch();
    EXPECT_EQ(settledLocation(), "/chat");
    ASSERT_TRUE(waitUntil([&] {
        const UpdateState state = running.container->read(updateControllerProvider);
        return !state.isChecking && state.currentBuild.has_value();
    }));
    // The user's own check, answered: whatever the start sent has been answered before.
    EXPECT_TRUE(test::awaitTask(running.container->notifier(updateControllerProvider).check(true)));
    EXPECT_EQ(harness.site.requestsTo(updatePath).size(), 2);
}
