/*
 * Drives sign-out from the profile page from start to finish: a fake site answers the requests,
 * the session harness supplies the container and the secure storage, and a router view shows the
 * pages in a window. start() has to run first, because it creates the container and the view that
 * askSignOut() and sendCommand() work on. The tests then answer the confirmation panel by mouse or
 * key and judge the result by the router's location, the stored entries and the requests the site
 * recorded. Refusing storage writes is how they bring about commands, and removals of commands,
 * that are not saved.
 */
#include "app/page_factory.h"
#include "core/api/http_client_providers.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/info_row.h"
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
#include "features/outbox/presentation/unsaved_work_text.h"
#include "features/profile/presentation/profile_screen.h"
#include "support/double_click_interval.h"
#include "support/find_shown.h"
#include "support/memory_preferences.h"
#include "support/proxied_network.h"
#include "support/qt_printers.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"
#include "support/stepped_clock.h"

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
    // Declared before the view, so it is destroyed after it: the view's page callback refers to
    // the container and the router that come from here.
    test::SessionHarness harness;
    std::unique_ptr<RouterView> view;

    // Signed in to the fake site, or to that server.
    Router &start(std::optional<QString> server = std::nullopt)
    {
        harness.routeSignIn(QStringLiteral("sid-1"), QStringLiteral("aigerim@tavrik.kz"));
        // Answered in advance with a null message, so that a push unregister sent during sign-out
        // meets an ordinary reply.
        harness.site.on("POST", "/api/method/tavrik_ai.tavrik_ai.push.unregister",
                        FakeReply::message(QJsonValue()));
        // Stored before the container starts, so the session is restored from storage and no test
        // has to go through the sign-in form.
        harness.storeSession(
            SessionCredentials{QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("sid-1")},
            std::move(server));
        // Preferences in memory keep the tests apart from one another and from the computer's own
        // settings; the fixed language keeps the texts independent of the computer's.
        Container &container = harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("en")})});
        // Only a reference is kept, so the container must keep the router alive while the view and
        // the test use it.
        Router &router = *container.read(routerProvider);
        view = std::make_unique<RouterView>(router, [&container, &router](const MatchedPage &page) {
            return createPage(container, router, page);
        });
        view->resize(900, 700);
        view->show();
        // Waits for the restored session before navigating, so the profile is asked for by a
        // signed-in user.
        harness.settledSession();
        router.go(QStringLiteral("/profile"));
        test::drainEvents();
        return router;
    }

    // Presses the profile's sign-out button and returns the panel that appears, or null if the
    // wait ends without one, so callers assert on the result first. The profile page must already
    // be on screen.
    ConfirmPanel *askSignOut()
    {
        auto *profile = view->findChild<ProfileScreen *>();
        QTest::mouseClick(profile->findChild<QPushButton *>(QStringLiteral("profileSignOut")),
                          Qt::LeftButton);
        ConfirmPanel *panel = nullptr;
        // The condition stores what it finds, so the pointer is the very panel that ended the
        // wait, or null from the last look.
        waitUntil([&] { return (panel = test::findShown<ConfirmPanel>()) != nullptr; });
        return panel;
    }

    // The question's words, past its title.
    static QString messageOf(const ConfirmPanel &panel, const QString &title)
    {
        // The title is recognised by its text alone; the remaining blocks are joined with line
        // breaks so that one string can be searched or compared.
        QStringList texts;
        for (const TextBlock *block : panel.findChildren<TextBlock *>()) {
            if (block->text() != title)
                texts.append(block->text());
        }
        return texts.join(QLatin1Char('\n'));
    }

    // Sends a command over the session's client; the site answers with `reply`.
    std::optional<MutationQueued> sendCommand(const FakeReply &reply)
    {
        // Set for each call, so the same command can meet a dropped connection in one place and a
        // proper answer in another.
        harness.site.on("POST", QStringLiteral("/api/method/") + commandPath, reply);
        auto outbox = harness.container->read(mutationOutboxProvider);
        // The outbox reports a queued command by throwing, so the exception is the result wanted
        // here and its absence means the command completed. Any other exception goes on to fail
        // the test.
        try {
            test::awaitTask(outbox->execute(harness.container->read(frappeClientProvider),
                                            commandPath, {{"operation", "Cutting"}}));
        } catch (const MutationQueued &queued) {
            return queued;
        }
        return std::nullopt;
    }

    // Shared by the command and the routes set for it, which must name the same method for the
    // reply to be met.
    const QString commandPath =
        QStringLiteral("tavrik_manufacturing.api.production.complete_operation");
};

TEST_F(ProfileSignOut, ConfirmedSignOutLeavesForSignInWithoutCredentialsKeepingTheAddress)
{
    Router &router = start();
    ASSERT_EQ(router.currentLocation().toString(), QStringLiteral("/profile"));
    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);

    // Sign-out runs asynchronously; storage and the request log are looked at only after the
    // sign-in page is reached.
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
    // Nothing should happen after cancelling, so there is no change to wait for. Letting the site
    // settle gives a logout sent by mistake the time to be recorded before the log is checked.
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
    auto outbox = harness.container->read(mutationOutboxProvider);
    // Switched on after start() has stored and restored the session, and before the command, so
    // the queued command is what fails to be written.
    harness.storage->writesRefused = true;
    // The dropped connection gets the command queued and the refused write keeps it in memory
    // only, hence a MutationQueued whose saved() is false.
    const std::optional<MutationQueued> queued = sendCommand(FakeReply::drop());
    ASSERT_TRUE(queued);
    EXPECT_FALSE(queued->saved());
    const QString key = queued->key();

    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    const auto l10n = harness.container->read(appLocalizationsProvider);
    QStringList texts;
    for (const TextBlock *block : panel->findChildren<TextBlock *>())
        texts.append(block->text());
    EXPECT_TRUE(texts.contains(l10n->outboxSignOutUnsavedTitle()))
        << texts.join(" | ").toStdString();
    // Only the commands are counted here; the other counts keep their defaults, so the expected
    // wording is that for a single unsaved command.
    EXPECT_TRUE(texts.contains(unsavedOnSignOutText({.commands = 1}, *l10n)));
    EXPECT_EQ(panel->confirmButton()->text(), l10n->outboxSignOutAnyway());
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    // The outbox no longer lists the command as pending once its user has left, yet the count for
    // the whole container still holds it. Both are needed: the first alone would also pass if the
    // command had been dropped.
    EXPECT_TRUE(outbox->snapshot().pending.isEmpty());
    EXPECT_EQ(unsavedQueuedCommands(*harness.container).commands, 1) << "closing still asks";

    // The store takes writes again, but the test asks for the saving itself; a count down to
    // nothing means the command has been written and the entry can be read.
    harness.storage->writesRefused = false;
    saveQueuedCommandsAgain(*harness.container);
    ASSERT_TRUE(waitUntil([&] { return unsavedQueuedCommands(*harness.container).isEmpty(); }));
    // The scope is built from the server and the user, so the command must be found under the
    // account that sent it, although nobody is signed in any more.
    const MutationOutboxScope own{harness.site.url(), QStringLiteral("aigerim@tavrik.kz")};
    EXPECT_TRUE(harness.storage->entries.value(own.storageKey()).contains(key));
}

// A delivered command whose removal the computer could not store is not lost: it would be sent
// again at the next start, under its key. The question says so, not what it says of a command
// that is not saved at all.
TEST_F(ProfileSignOut, AnUnsavedRemovalIsToldApartFromAnUnsavedCommand)
{
    // In place before the pages exist, so that the two presses of the sign-out button can later be
    // set apart in time.
    test::SteppedClock clock;
    start();
    const auto l10n = harness.container->read(appLocalizationsProvider);
    const QString title = l10n->outboxSignOutUnsavedTitle();

    harness.storage->writesRefused = true;
    ASSERT_TRUE(sendCommand(FakeReply::drop()));
    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    const QString saidOfACommand = messageOf(*panel, title);
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    // The first panel has to be gone, or the next askSignOut() could find it instead of the new
    // one.
    ASSERT_TRUE(waitUntil([&] { return test::findShown<ConfirmPanel>() == nullptr; }));

    // Stored at last, then delivered while the store takes nothing: its removal is not saved.
    harness.storage->writesRefused = false;
    saveQueuedCommandsAgain(*harness.container);
    ASSERT_TRUE(waitUntil([&] { return unsavedQueuedCommands(*harness.container).isEmpty(); }));
    harness.storage->writesRefused = true;
    // From here the command is answered, so the retry delivers it; with writes refused again, its
    // stored copy cannot be removed.
    harness.site.on("POST", QStringLiteral("/api/method/") + commandPath,
                    FakeReply::message(QJsonObject{{"status", "completed"}}));
    auto outbox = harness.container->read(mutationOutboxProvider);
    test::awaitTask(outbox->retryPending(harness.container->read(frappeClientProvider)));
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().isEmpty(); }));
    // The snapshot is empty because the command was delivered, so the one change still counted by
    // total() is its removal.
    ASSERT_EQ(unsavedQueuedCommands(*harness.container).total(), 1);

    clock.passDoubleClickInterval(); // the next press is one of its own
    panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    const QString saidOfARemoval = messageOf(*panel, title);
    // The lost-command wording is looked for in both messages: finding it in the first shows that
    // its absence from the second means something.
    EXPECT_NE(saidOfARemoval, saidOfACommand);
    EXPECT_TRUE(saidOfARemoval.contains(l10n->outboxUnsavedRemovalsBack(1)))
        << saidOfARemoval.toStdString();
    EXPECT_FALSE(saidOfARemoval.contains(l10n->outboxUnsavedCommandsLost(1)));
    EXPECT_TRUE(saidOfACommand.contains(l10n->outboxUnsavedCommandsLost(1)))
        << saidOfACommand.toStdString();
    EXPECT_TRUE(saidOfARemoval.contains(l10n->outboxSignOutKeptInWindow()));
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
}

// The session keeps an international host in the ASCII form it travels in. The profile names it
// in the letters it was typed in, and so does the sign-in page's server field after signing out;
// the requests still go to the ASCII form.
TEST_F(ProfileSignOut, AnInternationalServerIsNamedAsTypedOnTheProfileAndAfterSigningOut)
{
    // Takes the requests for the international host as a proxy would, which is why its routes and
    // lookups use whole addresses where the harness's site uses paths.
    test::FakeSite proxy;
    const test::ProxiedHost proxied(QStringLiteral("xn--80aesi2aj.test"), proxy);
    const QString travels = QStringLiteral("http://xn--80aesi2aj.test:8045");
    proxy.on("GET", travels + "/api/method/frappe.auth.get_logged_user",
             FakeReply::message(QStringLiteral("aigerim@tavrik.kz")));
    proxy.on("GET", travels + "/api/method/logout", FakeReply::json(QJsonObject{}));
    Router &router = start(travels);
    const QString typed = QString::fromUtf8("http://таврик.test:8045");
    ASSERT_EQ(proxy.requestsTo(travels + "/api/method/frappe.auth.get_logged_user").size(), 1);
    auto *profile = view->findChild<ProfileScreen *>();
    ASSERT_NE(profile, nullptr);
    // Only the host differs between the two forms; the scheme and port 8045 stay as they were.
    EXPECT_EQ(profile->findChild<InfoRow *>(QStringLiteral("profileServer"))->value(), typed);

    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    EXPECT_EQ(proxy.requestsTo(travels + "/api/method/logout").size(), 1);
    auto *login = view->findChild<LoginScreen *>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->serverField()->text(), typed);
}

// The key the question is answered with; the user presses Enter and Space again straight after.
class ProfileSignOutKeys : public ProfileSignOut, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(ProfileSignOutKeys, KeysRightAfterTheConfirmationStayWithIt)
{
    // The keys come within the interval however long the sign-out and the sign-in page take.
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    Router &router = start();
    QApplication::setActiveWindow(view.get());
    // Without an active window there may be no focus widget for the keys to go to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    ConfirmPanel *panel = askSignOut();
    ASSERT_NE(panel, nullptr);
    // Tab moves the focus to the confirm button, so the panel is answered the way a keyboard user
    // would do it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel->confirmButton());
    QTest::keyClick(panel->confirmButton(), GetParam());

    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    auto *login = view->findChild<LoginScreen *>();
    ASSERT_NE(login, nullptr);
    // The extra keys prove something only if they reach the sign-in page, so they wait until the
    // focus is inside it.
    ASSERT_TRUE(waitUntil([&] { return login->isAncestorOf(QApplication::focusWidget()); }));
    // Return could submit the form and Space could type a blank or press a button. The focus
    // widget is asked for anew each time, since a key may move the focus.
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
                             // Whatever is not Return is named Space, so a further key needs a
                             // name of its own: GoogleTest does not accept duplicate names.
                             return std::string(info.param == Qt::Key_Return ? "Enter" : "Space");
                         });

} // namespace
} // namespace tavrik
