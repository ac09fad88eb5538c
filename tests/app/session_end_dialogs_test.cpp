/*
 * Checks how the application leaves a session, whether the server refuses it or the user signs
 * out. The fixture scripts a site, stores a session, starts the container and shows the routed
 * pages at /profile. The tests of a refused session then script a failing reply to app.data, send
 * that call through the API client and wait for the router to reach /login before they look at the
 * dialogs or the sign-in page's banner. A plain 403 is the counter-case: the address must stay as
 * it was.
 */
#include "app/page_factory.h"
#include "core/api/http_client_providers.h"
#include "core/design/controls/form_field.h"
#include "core/design/design_fixture.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/theme/design_strings.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/auth/presentation/failure_banner.h"
#include "features/auth/presentation/login_screen.h"
#include "features/production/presentation/complete_operation_dialog.h"
#include "support/failure_of.h"
#include "support/find_shown.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/session_harness.h"

#include <QLineEdit>
#include <QPointer>

namespace tavrik {
namespace {

using test::FakeReply;
using test::waitUntil;

// Both parameters are taken by value, so they live in the coroutine's frame after the call that
// started it has returned. The optional stays empty until the awaited question finishes, which
// keeps "not answered yet" apart from "answered no".
QCoro::Task<> keepAnswer(QCoro::Task<bool> asking, std::shared_ptr<std::optional<bool>> answer)
{
    *answer = co_await std::move(asking);
}

// Signed in, with the real session, router and pages, and dialogs open over the shell.
class SessionEndDialogs : public test::ThemedTest
{
protected:
    test::SessionHarness harness;
    // Declared after the harness and so destroyed before it: the page factory inside the view
    // refers to the harness's container and router.
    std::unique_ptr<RouterView> view;

    // The sign-in reply and the stored session are put in place before the container starts, and
    // the session settles before the router is sent to /profile. Each test calls this first, since
    // view is null until then.
    Router &start()
    {
        harness.routeSignIn(QStringLiteral("sid-1"), QStringLiteral("aigerim@tavrik.kz"));
        harness.site.on("POST", "/api/method/tavrik_ai.tavrik_ai.push.unregister",
                        FakeReply::message(QJsonValue()));
        harness.storeSession(
            SessionCredentials{QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("sid-1")});
        // The language is fixed to English because a test looks for English words in the notice.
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
};

// Opens two dialogs with different parents, the window and the current page, then has the server
// refuse one call with a 401. Both must be gone once the router is at /login.
TEST_F(SessionEndDialogs, ARefusedSessionClosesEveryDialogOfTheShell)
{
    Router &router = start();
    ASSERT_EQ(router.currentLocation().toString(), QStringLiteral("/profile"));
    // One over the window, as production's completion opens it, and one over the page.
    auto *completion = new CompleteOperationDialog(
        *harness.container, view->window(), QStringLiteral("WO-1"),
        WorkOrderOperation{QStringLiteral("op-1"), QStringLiteral("Cutting")}, 4,
        []() -> QCoro::Task<> { co_return; });
    // Closing deletes this dialog, so the QPointer below turns null by itself and the test can
    // tell a deleted dialog from a hidden one.
    completion->setAttribute(Qt::WA_DeleteOnClose);
    completion->open();
    QPointer<ModalPanel> completionShown(completion);
    auto answer = std::make_shared<std::optional<bool>>();
    keepAnswer(showConfirmDialog(view->currentPageWidget(), QStringLiteral("Delete?"),
                                 QStringLiteral("Really?"), QStringLiteral("Delete")),
               answer);
    // Without this check the later search for a shown panel would also come back empty if none had
    // ever opened.
    ASSERT_NE(test::findShown<ModalPanel>(), nullptr);

    harness.site.on("GET", "/api/method/app.data", FakeReply::failure(401, "AuthenticationError"));
    EXPECT_EQ(
        test::failureOf(harness.container->read(frappeClientProvider).callMethod("app.data")).kind,
        "AuthFailure");
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));

    EXPECT_EQ(test::findShown<ModalPanel>(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return completionShown.isNull(); })) << "and gone for good";
    // Compared as an optional: an empty one would mean the question was left waiting, not answered
    // no.
    EXPECT_EQ(*answer, std::optional<bool>(false)) << "the question is answered no";
}

TEST_F(SessionEndDialogs, ARefusedSessionSaysOnTheSignInPageThatItEndedAndWhatIsKept)
{
    Router &router = start();
    harness.site.on("GET", "/api/method/app.data", FakeReply::failure(401, "AuthenticationError"));
    EXPECT_EQ(
        test::failureOf(harness.container->read(frappeClientProvider).callMethod("app.data")).kind,
        "AuthFailure");
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    auto *login = qobject_cast<LoginScreen *>(view->currentPageWidget());
    ASSERT_NE(login, nullptr);
    const QString told = harness.container->read(appLocalizationsProvider)->loginSessionEnded();
    EXPECT_TRUE(told.contains("session has ended") && told.contains("kept")) << told.toStdString();
    ASSERT_TRUE(waitUntil([&] { return login->failureBanner()->text() == told; }))
        << login->failureBanner()->text().value_or("(nothing)").toStdString();

    // The next attempt starts afresh; the notice does not come back with it.
    harness.site.on("POST", "/api/method/login", FakeReply::failure(401, "AuthenticationError"));
    login->emailField()->edit()->setText(QStringLiteral("aigerim@tavrik.kz"));
    login->passwordField()->edit()->setText(QStringLiteral("wrong"));
    login->submit();
    ASSERT_TRUE(waitUntil([&] { return !login->isBusy(); }));
    EXPECT_EQ(login->failureBanner()->text(), DesignStrings::current().signInRefused);
}

// A 403 saying the session expired (flagged, or in the framework's own words) leaves every page
// answering as a guest's would: the session ends as for a 401, and the sign-in page says so.
class ExpiredSessionEnds : public SessionEndDialogs, public ::testing::WithParamInterface<int>
{
protected:
    // Variant 0 is the plain 401. Variant 1 has the same "Not permitted" message as an ordinary
    // refusal, so only the session_expired member sets it apart; variant 2 has no such member and
    // differs by its words alone.
    static FakeReply expiry(int variant)
    {
        switch (variant) {
        case 0:
            return FakeReply::failure(401, "AuthenticationError");
        case 1:
            return FakeReply::failure(403, "PermissionError", {"Not permitted"})
                .withMember("session_expired", 1);
        default:
            return FakeReply::failure(403, "PermissionError", {"Session expired"});
        }
    }
};

TEST_P(ExpiredSessionEnds, AndTheSignInPageSaysWhatIsKept)
{
    Router &router = start();
    harness.site.on("GET", "/api/method/app.data", expiry(GetParam()));
    test::failureOf(harness.container->read(frappeClientProvider).callMethod("app.data"));
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    auto *login = qobject_cast<LoginScreen *>(view->currentPageWidget());
    ASSERT_NE(login, nullptr);
    const QString told = harness.container->read(appLocalizationsProvider)->loginSessionEnded();
    EXPECT_TRUE(waitUntil([&] { return login->failureBanner()->text() == told; }))
        << login->failureBanner()->text().value_or("(nothing)").toStdString();
}

// Indexed by the variant, so the order follows the switch in expiry(): 1 gives Flagged403. A
// further variant needs an entry here too, made of letters, digits and underscores, as GoogleTest
// requires of test names.
std::string expiryName(const ::testing::TestParamInfo<int> &info)
{
    static const char *const names[] = {"Refused401", "Flagged403", "Words403"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Replies, ExpiredSessionEnds, ::testing::Values(0, 1, 2), expiryName);

// The same 403 and message as the flagged variant, but without the flag: the caller gets a
// PermissionFailure and the router stays at /profile.
TEST_F(SessionEndDialogs, AForbiddenCallLeavesTheSessionAsItIs)
{
    Router &router = start();
    harness.site.on("GET", "/api/method/app.data",
                    FakeReply::failure(403, "PermissionError", {"Not permitted"}));
    EXPECT_EQ(
        test::failureOf(harness.container->read(frappeClientProvider).callMethod("app.data")).kind,
        "PermissionFailure");
    // Asserted after a later answer has come through the same client and its hooks.
    harness.site.on("GET", "/api/method/app.other", FakeReply::message(QJsonValue()));
    test::awaitTask(harness.container->read(frappeClientProvider).callMethod("app.other"));
    test::drainEvents();
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/profile"));
}

TEST_F(SessionEndDialogs, SigningOutByChoiceLeavesTheSignInPageWithoutANotice)
{
    Router &router = start();
    auto signingOut = harness.container->notifier(sessionProvider).signOut();
    test::awaitTask(std::move(signingOut));
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().toString() == "/login"; }));
    // Gives a notice that comes late the chance to appear before the banner is read.
    test::drainEvents();
    auto *login = qobject_cast<LoginScreen *>(view->currentPageWidget());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->failureBanner()->text(), std::nullopt);
}

} // namespace
} // namespace tavrik
