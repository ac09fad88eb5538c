#include "app/page_factory.h"
#include "core/api/http_client_providers.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/design/design_fixture.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/auth/presentation/login_screen.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/profile/presentation/profile_screen.h"
#include "support/double_click_interval.h"
#include "support/find_shown.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tavrik {
namespace {

using test::FakeReply;
using test::waitUntil;

// Signing out from the profile page, with the real session, router and pages.
class ProfileSignOut : public test::ThemedTest
{
protected:
    test::SessionHarness harness;
    std::unique_ptr<RouterView> view;

    Router &start()
    {
        harness.routeSignIn(QStringLiteral("sid-1"), QStringLiteral("aigerim@tavrik.kz"));
        harness.site.on("POST", "/api/method/tavrik_ai.tavrik_ai.push.unregister",
                        FakeReply::message(QJsonValue()));
        harness.storeSession(
            SessionCredentials{QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("sid-1")});
        Container &container = harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("en")})});
        Router &router = *container.read(routerProvider);
        view = std::make_unique<RouterView>(router, [&container, &router](const MatchedPage &page) {
            return createPage(container, router, page);
        });
        view->resize(900, 700);
        view->show();
        harness.settledSession();
        router.go(QStringLiteral("/profile"));
        test::drainEvents();
        return router;
    }

    ConfirmPanel *askSignOut()
    {
        auto *profile = view->findChild<ProfileScreen *>();
        QTest::mouseClick(profile->findChild<QPushButton *>(QStringLiteral("profileSignOut")),
                          Qt::LeftButton);
        ConfirmPanel *panel = nullptr;
        waitUntil([&] { return (panel = test::findShown<ConfirmPanel>()) != nullptr; });
        return panel;
    }
};

TEST_F(ProfileSignOut, ConfirmedSignOutLeavesForSignInWithoutCredentialsKeepingTheAddress)
{
    Router &router = start();
    ASSERT_EQ(router.currentLocation().toString(), QStringLiteral("/profile"));
    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    EXPECT_FALSE(harness.storage->entries.contains(SecureCredentialStore::credentialsKey));
    EXPECT_EQ(harness.storage->entries.value(SecureCredentialStore::serverKey), harness.site.url());
    EXPECT_EQ(harness.site.requestsTo(QStringLiteral("/api/method/logout")).size(), 1);
}

TEST_F(ProfileSignOut, CancelledSignOutLeavesTheUserSignedIn)
{
    Router &router = start();
    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntilSettled(harness.site));

    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/profile"));
    EXPECT_TRUE(harness.storage->entries.contains(SecureCredentialStore::credentialsKey));
    EXPECT_TRUE(harness.site.requestsTo(QStringLiteral("/api/method/logout")).isEmpty());
}

// A command the computer could not store is asked about before signing out, as before closing:
// the question names it, and signing out anyway carries it to its user's store once it can.
TEST_F(ProfileSignOut, SigningOutWithAnUnsavedCommandAsksFirstAndKeepsItForItsUser)
{
    Router &router = start();
    const QString path = QStringLiteral("tavrik_manufacturing.api.production.complete_operation");
    harness.site.on("POST", QStringLiteral("/api/method/") + path, FakeReply::drop());
    harness.storage->writesRefused = true;
    auto outbox = harness.container->read(mutationOutboxProvider);
    QString key;
    try {
        test::awaitTask(outbox->execute(harness.container->read(frappeClientProvider), path,
                                        {{"operation", "Cutting"}}));
    } catch (const MutationQueued &queued) {
        key = queued.key();
        EXPECT_FALSE(queued.saved());
    }
    ASSERT_FALSE(key.isEmpty());

    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    const auto l10n = harness.container->read(appLocalizationsProvider);
    QStringList texts;
    for (const TextBlock *block : panel->findChildren<TextBlock *>())
        texts.append(block->text());
    EXPECT_TRUE(texts.contains(l10n->outboxSignOutUnsavedTitle()))
        << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(l10n->outboxSignOutUnsavedMessage(1)));
    EXPECT_EQ(panel->confirmButton()->text(), l10n->outboxSignOutAnyway());
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    EXPECT_TRUE(outbox->snapshot().pending.isEmpty());
    EXPECT_EQ(unsavedQueuedCommands(*harness.container), 1) << "closing still asks";

    harness.storage->writesRefused = false;
    saveQueuedCommandsAgain(*harness.container);
    ASSERT_TRUE(waitUntil([&] { return unsavedQueuedCommands(*harness.container) == 0; }));
    const MutationOutboxScope own{harness.site.url(), QStringLiteral("aigerim@tavrik.kz")};
    EXPECT_TRUE(harness.storage->entries.value(own.storageKey()).contains(key));
}

// The key the question is answered with; the user presses Enter and Space again straight after.
class ProfileSignOutKeys : public ProfileSignOut, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(ProfileSignOutKeys, KeysRightAfterTheConfirmationStayWithIt)
{
    // Long enough for the sign-out and the sign-in page to come on a busy machine.
    const test::DoubleClickInterval interval(3000);
    Router &router = start();
    QApplication::setActiveWindow(view.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel->confirmButton());
    QTest::keyClick(panel->confirmButton(), GetParam());

    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    auto *login = view->findChild<LoginScreen *>();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(waitUntil([&] { return login->isAncestorOf(QApplication::focusWidget()); }));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(QApplication::focusWidget(), key);
    test::drainEvents();
    ASSERT_TRUE(test::waitUntilSettled(harness.site));

    EXPECT_EQ(login->emailField()->edit()->text(), QString());
    EXPECT_EQ(login->passwordField()->edit()->text(), QString()) << "no blank typed";
    EXPECT_FALSE(login->emailField()->errorText()) << "nothing submitted";
    EXPECT_FALSE(login->isBusy());
    EXPECT_EQ(harness.site.log().filter(QStringLiteral("/api/method/login")), QStringList());
    EXPECT_EQ(harness.site.log().filter(QStringLiteral("provisioning")), QStringList())
        << "no probe";
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/login"));
}

INSTANTIATE_TEST_SUITE_P(Keys, ProfileSignOutKeys, ::testing::Values(Qt::Key_Return, Qt::Key_Space),
                         [](const auto &info) {
                             return std::string(info.param == Qt::Key_Return ? "Enter" : "Space");
                         });

} // namespace
} // namespace tavrik
