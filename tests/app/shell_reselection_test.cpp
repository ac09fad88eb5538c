/*
 * Checks that choosing a sidebar entry of the branch already on screen keeps its page widget
 * instead of building a new one. The fixture stores one conversation and a session, then starts
 * the whole application on them. Each case may open that conversation, goes to its location,
 * clicks a tile and compares the address, the page widget and the open conversation with what it
 * expects.
 */
#include "app/startup.h"
#include "core/navigation/app_sidebar.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/navigation/sidebar_tile.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/threads_controller.h"
#include "features/assistant/data/thread_store.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// A choice in the sidebar of the branch that is already shown.
struct ReselectionCase
{
    const char *name;
    const char *location;  // where the shell stands
    const char *tile;      // the object name of the tile chosen
    bool openBefore;       // whether the stored conversation is open before the choice
    const char *openAfter; // the conversation open afterwards ("" for none)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReselectionCase. It prints the case's name, which has spaces and could not serve as a test name.
void PrintTo(const ReselectionCase &c, std::ostream *os)
{
    *os << c.name;
}

// The whole application, signed in, with one stored conversation.
class ShellReselection : public ThemedTest, public ::testing::WithParamInterface<ReselectionCase>
{
protected:
    SessionHarness harness;
    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    RunningApplication running;

    void SetUp() override
    {
        ThemedTest::SetUp();
        ChatMessage question;
        question.id = QStringLiteral("m-1");
        question.role = ChatRole::user;
        question.body = QStringLiteral("Stock of oak panels?");
        question.sentAt = QDateTime::currentDateTime();
        // Written before the application starts, under the user of the session stored below, and
        // into the same preferences object that the application is handed.
        ThreadStore(preferences, ThreadStore::keyFor(harness.site.url(), "anna@tavrik.kz"))
            .write({{QStringLiteral("t-1"), {question}, question.sentAt, {}}});
        harness.routeSignIn("sid-1", "anna@tavrik.kz");
        harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"});
        running = startApplication(
            AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
            [this] { return preferences; },
            {deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
             secureStoreProvider.overrideWithValue(harness.storage)});
    }
    // The window goes before the container, because its RouterView works with the router read from
    // there.
    void TearDown() override
    {
        running.window.reset();
        running.container.reset();
        ThemedTest::TearDown();
    }

    Router &router() const { return *running.container->read(routerProvider); }
    RouterView *view() const { return running.window->findChild<RouterView *>(); }
    // Gives null while the sidebar or the tile does not exist yet, so a test can poll it.
    SidebarTile *tile(const char *name) const
    {
        auto *sidebar = running.window->findChild<AppSidebar *>();
        return sidebar ? sidebar->findChild<SidebarTile *>(QString::fromUtf8(name)) : nullptr;
    }
    QString openConversation() const
    {
        const auto active = running.container->read(activeThreadProvider);
        return active ? active->id : QString();
    }
};

} // namespace

TEST_P(ShellReselection, KeepsThePageWidgetOfTheBranch)
{
    const ReselectionCase &c = GetParam();
    ASSERT_TRUE(waitUntil([&] { return router().hasShell() && tile("/chat"); }));
    if (c.openBefore)
        running.container->notifier(threadsControllerProvider).open(QStringLiteral("t-1"));
    router().go(QString::fromUtf8(c.location));
    drainEvents();
    // A QPointer turns null when the page is deleted, so the checks after the click never touch a
    // dead widget.
    const QPointer<QWidget> page = view()->currentPageWidget();
    ASSERT_TRUE(page);
    ASSERT_NE(tile(c.tile), nullptr);

    QTest::mouseClick(tile(c.tile), Qt::LeftButton);
    drainEvents();
    // Plain event processing can leave deleteLater() requests pending. Delivering them here makes
    // a discarded page really disappear, so that the check on the QPointer would notice it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(router().currentLocation().toString(), QString::fromUtf8(c.location));
    EXPECT_TRUE(page) << "the page was not disposed";
    EXPECT_EQ(view()->currentPageWidget(), page.data()) << "the same page, not a new one";
    EXPECT_EQ(openConversation(), QString::fromUtf8(c.openAfter));
}

// The first two cases keep t-1 open, "new chat" closes it, and the last starts with none opened by
// the test and ends with t-1.
INSTANTIATE_TEST_SUITE_P(
    Choices, ShellReselection,
    ::testing::Values(ReselectionCase{"the assistant's entry", "/chat", "/chat", true, "t-1"},
                      ReselectionCase{"the home entry", "/dashboard", "/dashboard", true, "t-1"},
                      ReselectionCase{"new chat", "/chat", "newChat", true, ""},
                      ReselectionCase{"a conversation", "/chat", "thread:t-1", false, "t-1"}));
