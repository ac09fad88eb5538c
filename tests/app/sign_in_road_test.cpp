/*
 * Walks the running application as a user would, from its first page through signing in, claiming
 * a server, joining by invitation and going back with Esc, while fake sites answer its HTTP
 * requests. SignInRoadTest holds the shared state (the site, the secure store and the application)
 * and the helpers that click, type and wait; the other fixtures derive from it and add answers or
 * a longer way to a page. Answers and stored entries have to be in place before the step that
 * makes the application ask for them, and launch() has to run before router() or page() is used.
 * Steps are awaited, since pages and replies arrive through the event loop. The results are read
 * from the page on show, the router's location, the store and the requests the site recorded.
 */
#include "app/startup.h"
#include "core/auth/credential_store.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/screen/app_screen.h"
#include "core/navigation/location_opener.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/auth/presentation/claim_screen.h"
#include "features/auth/presentation/failure_banner.h"
#include "features/auth/presentation/join_invite_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/register_screen.h"
#include "features/auth/presentation/splash_screen.h"

#include "support/fake_secure_store.h"
#include "support/fake_site.h"
#include "support/memory_preferences.h"
#include "support/proxied_network.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The sign-in asks this path before it posts the login. SetUp registers no answer for it, and the
// sign-in goes on to the login all the same; an answer with claimed set to false leads to the
// claim page instead.
const QString statusPath = "/api/method/tavrik_manufacturing.api.provisioning.status";
const QString claimPath = "/api/method/tavrik_manufacturing.api.provisioning.claim";

// The application as a user starts it, with the company's server replaced by the fake site,
// which the user reaches by typing its address into the server settings.
class SignInRoadTest : public ::testing::Test
{
protected:
    // Members are destroyed in reverse order, so the application goes first, while the site and
    // the store it was given are still there.
    FakeSite site;
    std::shared_ptr<FakeSecureStore> storage = std::make_shared<FakeSecureStore>();
    // Stays empty until launch() fills it; router() and page() go through its pointers.
    RunningApplication app;

    // Prepares a sign-in that succeeds: the login sets a session cookie, then the user's name and
    // a pair of keys can be fetched. A test that wants another outcome registers the same method
    // and path again after this has run, as the wrong password tests do.
    void SetUp() override
    {
        site.on("POST", "/api/method/login",
                FakeReply::message("Logged In")
                    .withHeader("Set-Cookie", "sid=road-sid; path=/; HttpOnly"));
        site.on("GET", "/api/method/frappe.auth.get_logged_user",
                FakeReply::message("owner@orman.kz"));
        site.on("POST", "/api/method/frappe.core.doctype.user.user.generate_keys",
                FakeReply::message(QJsonObject{{"api_key", "key"}, {"api_secret", "secret"}}));
    }

    // Starts with new, empty preferences but with the fixture's own store, so a test can put
    // entries there beforehand and read afterwards what the application wrote. Anything the
    // application should find at its start has to be inserted before this call.
    void launch(const QString &language = QStringLiteral("en-US"),
                const QString &defaultServer = QStringLiteral("https://erp.tavrik.kz"))
    {
        app = startApplication(AppConfig{defaultServer, QStringLiteral("prod")},
                               [] { return std::make_shared<MemoryPreferences>(); },
                               {secureStoreProvider.overrideWithValue(storage),
                                deviceLanguagesProvider.overrideWithValue(QStringList{language})});
    }

    Router &router() { return *app.container->read(routerProvider); }
    // Looks the page up at each call, so the result changes as the router moves; keep the pointer
    // to compare pages before and after a step.
    QWidget *page() { return app.window->routerView()->currentPageWidget(); }

    // The outcome of the wait is not reported here. The page is cast again after the remaining
    // events have run, so the result is null both when the page never came and when those events
    // led on to another one; callers check for null before using it. If a page of this type is
    // already on show, the condition holds from the start.
    template<typename Screen> Screen *waitForPage()
    {
        waitUntil([&] { return qobject_cast<Screen *>(page()) != nullptr; });
        drainEvents();
        return qobject_cast<Screen *>(page());
    }

    // A fatal assertion returns only from the function it stands in, and needs that function to
    // return void. A hidden button therefore fails the test and skips the click, but the caller's
    // next line still runs.
    static void click(QAbstractButton *button)
    {
        ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void type(FormField *field, const QString &text)
    {
        field->edit()->setFocus();
        // The field may already hold text, such as a server address. With everything selected the
        // first key replaces it; without this the new text would be mixed with the old.
        field->edit()->selectAll();
        QTest::keyClicks(field->edit(), text);
    }

    // The sign-in page with the fake site's address typed into the revealed server settings.
    LoginScreen *signInPageAtTheFakeSite(bool launched = false)
    {
        // Tests that start the application themselves, in another language or to look at the
        // splash, pass true; a second launch would replace the application they had started.
        if (!launched)
            launch();
        LoginScreen *login = waitForPage<LoginScreen>();
        if (!login)
            return nullptr;
        click(login->serverSettingsButton());
        // The address is only typed, not confirmed with Enter; the click on signing in or
        // registering that follows carries it on.
        type(login->serverField(), site.url());
        return login;
    }

    bool inTheShell()
    {
        // All three must hold: a shell exists, the location is its chat page, and the shell itself
        // is the widget in front. The location alone could match while another page still covers
        // the shell.
        return router().hasShell() && router().currentLocation().path == "/chat" &&
               app.window->routerView()->currentWidget() == app.window->routerView()->shell();
    }
};

} // namespace

TEST_F(SignInRoadTest, ANewUserRevealsTheServerSettingsSignsInAndLandsInTheShell)
{
    launch();
    ASSERT_TRUE(qobject_cast<SplashScreen *>(page())) << "the splash stands while loading";
    // Launching was done separately so that the splash could be looked at before any waiting let
    // the application move on.
    LoginScreen *login = signInPageAtTheFakeSite(true);
    ASSERT_TRUE(login);
    type(login->emailField(), "owner@orman.kz");
    type(login->passwordField(), "correct horse");
    click(login->signInButton());

    ASSERT_TRUE(waitUntil([&] { return inTheShell(); }));
    // Compares just the first two requests, because what the shell asks for after the sign-in is
    // not this test's concern. Their order matters: the server's status comes before the password
    // is sent.
    EXPECT_EQ(site.log().mid(0, 2), QStringList({"GET " + statusPath, "POST /api/method/login"}));
    EXPECT_EQ(storage->entries.value(SecureCredentialStore::serverKey), site.url());
}

TEST_F(SignInRoadTest, AWrongPasswordIsReportedOnTheSignInPage)
{
    // Takes the place of the successful login registered in SetUp.
    site.on("POST", "/api/method/login", FakeReply::failure(401, "AuthenticationError"));
    LoginScreen *login = signInPageAtTheFakeSite();
    ASSERT_TRUE(login);
    type(login->emailField(), "owner@orman.kz");
    type(login->passwordField(), "wrong");
    // Enter in the password field submits the form here, where the other tests click the button.
    QTest::keyClick(login->passwordField()->edit(), Qt::Key_Return);

    // The banner's text is an optional that stays empty until there is a failure to show, so
    // having a value marks the end of the attempt.
    ASSERT_TRUE(waitUntil([&] { return login->failureBanner()->text().has_value(); }));
    EXPECT_EQ(login->failureBanner()->text(), "Incorrect email or password.");
    EXPECT_TRUE(login->failureBanner()->isVisible());
    // Comparing the pointers shows that the very same page is still there, not a new sign-in page
    // built after the failure.
    EXPECT_EQ(page(), login);
    EXPECT_FALSE(router().hasShell());
}

TEST_F(SignInRoadTest, FailuresOnTheSignInPageAreInTheInterfaceLanguage)
{
    site.on("POST", "/api/method/login", FakeReply::failure(401, "AuthenticationError"));
    launch(QStringLiteral("ru"));
    LoginScreen *login = signInPageAtTheFakeSite(true);
    ASSERT_TRUE(login);
    type(login->emailField(), "owner@orman.kz");
    type(login->passwordField(), "wrong");
    click(login->signInButton());
    ASSERT_TRUE(waitUntil([&] { return login->failureBanner()->text().has_value(); }));
    // The reply is the same 401 as in the English test, so the wording comes from the
    // application's own texts and not from the server.
    EXPECT_EQ(login->failureBanner()->text(), "Неверная электронная почта или пароль.");
}

TEST_F(SignInRoadTest, AnUnclaimedServerIsClaimedAndTheOwnerLandsInTheShell)
{
    // Shared by the two handlers below: the status answers false until the claim request flips it,
    // so asking again after the claim gives true, as a real server would.
    bool claimed = false;
    site.on("GET", statusPath, [&](const RecordedRequest &) {
        return FakeReply::message(QJsonObject{{"claimed", claimed}});
    });
    site.on("POST", claimPath, [&](const RecordedRequest &) {
        claimed = true;
        return FakeReply::message(QJsonObject{{"status", "ok"}});
    });
    LoginScreen *login = signInPageAtTheFakeSite();
    ASSERT_TRUE(login);
    type(login->emailField(), "owner@orman.kz");
    type(login->passwordField(), "correct horse");
    click(login->signInButton());

    ClaimScreen *claim = waitForPage<ClaimScreen>();
    ASSERT_TRUE(claim);
    // The address typed on the sign-in page has been handed to the claim page, so the user need
    // not type it twice.
    EXPECT_EQ(claim->serverField()->text(), site.url());
    type(claim->codeField(), "AbCd1234EfGh5678");
    type(claim->companyField(), "Orman");
    type(claim->ownerNameField(), "Aigerim Saparova");
    type(claim->ownerEmailField(), "owner@orman.kz");
    type(claim->passwordField(), "correct horse");
    type(claim->confirmField(), "correct horse");
    click(claim->createButton());

    // Nothing is pressed after the create button, so the way from the claim to the shell is the
    // application's own doing.
    ASSERT_TRUE(waitUntil([&] { return inTheShell(); }));
    EXPECT_TRUE(claimed);
    EXPECT_EQ(site.requestsTo("/api/method/login").first().json().value("usr").toString(),
              "owner@orman.kz");
}

TEST_F(SignInRoadTest, EachSignInRouteShowsItsPage)
{
    site.on("GET", "/api/method/tavrik_manufacturing.api.invitations.get_info",
            FakeReply::message(QJsonObject{{"valid", true}}));
    // With the address already stored, the server settings need not be opened, and the invitation
    // further down is looked up at the fake site.
    storage->entries.insert(SecureCredentialStore::serverKey, site.url());
    launch();
    ASSERT_TRUE(waitForPage<LoginScreen>());

    router().push("/register");
    EXPECT_TRUE(waitForPage<RegisterScreen>());
    router().push("/claim?server=https%3A%2F%2Fnode.example.kz");
    ClaimScreen *claim = waitForPage<ClaimScreen>();
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->serverField()->text(), "https://node.example.kz");
    router().push("/claim?server=https%3A%2F%2Fnode.example.kz", QStringLiteral("https://x.kz"));
    // A claim page was already on show before this push, so the type alone proves little; the
    // field's text below tells the two apart.
    claim = waitForPage<ClaimScreen>();
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->serverField()->text(), "https://x.kz") << "the text handed along wins";
    // The encoded slash keeps the token in one path segment. It is decoded after the route is
    // matched, so the server is asked for a/b; a plain slash would have made two segments.
    router().go("/join/a%2Fb");
    ASSERT_TRUE(waitForPage<JoinInviteScreen>());
    ASSERT_TRUE(waitUntil([&] { return !site.requests().isEmpty(); }));
    EXPECT_EQ(site.requests().last().queryValue("token"), "a/b");
}

TEST_F(SignInRoadTest, TheClaimPageGoesBackToSignInWhichIsNoLongerBusy)
{
    site.on("GET", statusPath, FakeReply::message(QJsonObject{{"claimed", false}}));
    LoginScreen *login = signInPageAtTheFakeSite();
    ASSERT_TRUE(login);
    type(login->emailField(), "owner@orman.kz");
    type(login->passwordField(), "correct horse");
    click(login->signInButton());
    ClaimScreen *claim = waitForPage<ClaimScreen>();
    ASSERT_TRUE(claim);
    // The sign-in page lives on beneath the claim page and stays busy until the user returns,
    // which is why its pointer can be used again below.
    EXPECT_TRUE(login->isBusy());

    AppScreen *scaffold = claim->findChild<AppScreen *>();
    ASSERT_TRUE(scaffold);
    EXPECT_EQ(scaffold->leading(), AppScreen::Leading::back);
    IconButton *back = nullptr;
    for (IconButton *button : scaffold->findChildren<IconButton *>()) {
        // The button is found by its English tooltip, so this relies on launch() starting in en-US
        // by default.
        if (button->toolTip() == "Back")
            back = button;
    }
    ASSERT_TRUE(back);
    click(back);
    // The same object has to come back, not a fresh page, which would be idle anyway and prove
    // nothing about the busy state being cleared.
    EXPECT_EQ(waitForPage<LoginScreen>(), login);
    EXPECT_FALSE(login->isBusy());
    EXPECT_TRUE(login->signInButton()->isEnabled());
}

namespace {

const QString invitationInfoPath = "/api/method/tavrik_manufacturing.api.invitations.get_info";

// A new computer with the build's own server; the company's own server is a second fake site.
// The user types `typed` into the server settings, opens registration, chooses the invitation
// and pastes `pasted`.
class InvitationRoadTest : public SignInRoadTest
{
protected:
    // Whatever leaves for the build's own server reaches this stand-in of the network instead.
    FakeSite towardsBuiltIn;
    // Names the host of launch()'s default server. It has to follow towardsBuiltIn, which it is
    // constructed from, and as a member it is in place before any test body starts the
    // application.
    const ProxiedHost builtInHost{QStringLiteral("erp.tavrik.kz"), towardsBuiltIn};
    FakeSite company;

    // Only the company's site is given an answer for the invitation, so the invitation view
    // appears when the request has gone to the right server. Returns null if one of the pages on
    // the way never shows; otherwise the page may be in any view, and the caller checks which.
    JoinInviteScreen *followInvitation(const QString &typed, const QString &pasted)
    {
        company.on("GET", invitationInfoPath,
                   FakeReply::message(QJsonObject{{"valid", true}, {"company_name", "Orman"}}));
        launch(QStringLiteral("ru"));
        LoginScreen *login = waitForPage<LoginScreen>();
        if (!login)
            return nullptr;
        click(login->serverSettingsButton());
        type(login->serverField(), typed);
        click(login->registerButton());
        RegisterScreen *registration = waitForPage<RegisterScreen>();
        if (!registration)
            return nullptr;
        click(registration->modeChoice()->button("1"));
        // Pasted, as an invitation received in a message is.
        QGuiApplication::clipboard()->setText(pasted);
        registration->invitationField()->edit()->setFocus();
        // One paste puts the whole text in at once, spaces and surrounding words included, unlike
        // type(), which sends it key by key.
        QTest::keyClick(registration->invitationField()->edit(), Qt::Key_V, Qt::ControlModifier);
        click(registration->openInvitationButton());
        JoinInviteScreen *joining = waitForPage<JoinInviteScreen>();
        // Waits for the end of loading and not for the invitation view, so that a failed lookup
        // ends the wait at once and shows up in the caller's check of the view.
        if (joining)
            waitUntil([&] { return joining->view() != JoinInviteScreen::View::loading; });
        return joining;
    }
};

} // namespace

TEST_F(InvitationRoadTest, ACodeGoesToTheServerTypedBeforeRegistration)
{
    // The spaces around the code are part of the input; the token that reaches the server is
    // tok-42 without them.
    JoinInviteScreen *joining = followInvitation(company.url(), " tok-42 ");
    ASSERT_TRUE(joining);
    EXPECT_EQ(joining->view(), JoinInviteScreen::View::invitation);
    // Counts connections, not requests, so even one that was opened and never used would be
    // noticed.
    EXPECT_EQ(towardsBuiltIn.connectionCount(), 0) << "nothing left for the built-in server";
    ASSERT_EQ(company.requestsTo(invitationInfoPath).size(), 1);
    EXPECT_EQ(company.requestsTo(invitationInfoPath).first().queryValue("token"), "tok-42");
}

TEST_F(InvitationRoadTest, ALinkGoesToTheServerItNames)
{
    // Three servers are in play: the typed one, the built-in one and the one in the link. The link
    // stands inside a sentence and carries a query, yet the token has to come out as tok-42,
    // without the words before it or the src part after it.
    JoinInviteScreen *joining =
        followInvitation(site.url(), "Приглашение: " + company.url() + "/join/tok-42?src=wa");
    ASSERT_TRUE(joining);
    EXPECT_EQ(joining->view(), JoinInviteScreen::View::invitation);
    EXPECT_TRUE(site.requests().isEmpty()) << "not the typed server";
    EXPECT_EQ(towardsBuiltIn.connectionCount(), 0) << "nor for the built-in one";
    ASSERT_EQ(company.requestsTo(invitationInfoPath).size(), 1);
    EXPECT_EQ(company.requestsTo(invitationInfoPath).first().queryValue("token"), "tok-42");
}

namespace {

const QString requestOtpPath = "/api/method/tavrik_manufacturing.api.registration.request_otp";
const QString verifyOtpPath = "/api/method/tavrik_manufacturing.api.registration.verify_otp";
const QString acceptPath = "/api/method/tavrik_manufacturing.api.invitations.accept";

// One key that counts as Enter. The main key and the one on the keypad have different key codes in
// Qt, so code that handles one does not by itself handle the other.
struct EnterKey
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // GoogleTest finds this through the argument's type and prints the name in its messages
    // instead of the raw bytes.
    friend void PrintTo(const EnterKey &k, std::ostream *out) { *out << k.name; }
};

// The invited employee walks the joining road from the sign-in page without the mouse's help
// on the way: each field's Enter does what the page's button would.
class JoiningByKeyboardTest : public SignInRoadTest, public ::testing::WithParamInterface<EnterKey>
{
protected:
    void SetUp() override
    {
        // The base answers are still needed, as joining also ends in a signed-in application.
        SignInRoadTest::SetUp();
        site.on("GET", invitationInfoPath,
                FakeReply::message(QJsonObject{{"valid", true}, {"company_name", "Orman"}}));
        // The application puts this code into the code field itself; the test expects 1111 there
        // without typing it, then just presses Enter.
        site.on("POST", requestOtpPath, FakeReply::message(QJsonObject{{"dev_code", "1111"}}));
        site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
        // The landing route decides where the road ends: at /orders, not at the /chat of an
        // ordinary sign-in.
        site.on("POST", acceptPath,
                FakeReply::message(
                    QJsonObject{{"user", "owner@orman.kz"}, {"landing_route", "/orders"}}));
    }

    void enter(FormField *field)
    {
        field->edit()->setFocus();
        QTest::keyClick(field->edit(), GetParam().key, GetParam().modifiers);
    }
};

} // namespace

TEST_P(JoiningByKeyboardTest, EnterInEachFieldMovesOn)
{
    LoginScreen *login = signInPageAtTheFakeSite();
    ASSERT_TRUE(login);
    click(login->registerButton());
    RegisterScreen *registration = waitForPage<RegisterScreen>();
    ASSERT_TRUE(registration);
    click(registration->modeChoice()->button("1"));
    type(registration->invitationField(), "tok-42");
    enter(registration->invitationField());

    JoinInviteScreen *joining = waitForPage<JoinInviteScreen>();
    ASSERT_TRUE(joining);
    // The page opens while the invitation is still being looked up, and the phone number can be
    // given once it is shown.
    ASSERT_TRUE(waitUntil([&] { return joining->view() == JoinInviteScreen::View::invitation; }));
    type(joining->phoneField(), "+7 702 111 22 33");
    enter(joining->phoneField());
    // The page stays busy for the rest of a double press after each answer: Enter pressed
    // meanwhile is part of the press before, so the employee goes on once it takes keys again.
    ASSERT_TRUE(waitUntil([&] {
        return joining->codeField()->isVisible() && joining->checkCodeButton()->isEnabled();
    }));
    EXPECT_EQ(joining->codeField()->text(), "1111");
    enter(joining->codeField());
    ASSERT_TRUE(waitUntil([&] {
        return joining->fullNameField()->isVisible() && joining->joinButton()->isEnabled();
    }));
    type(joining->fullNameField(), "Daniyar Abenov");
    enter(joining->fullNameField());

    ASSERT_TRUE(waitUntil([&] { return router().currentLocation().path == "/orders"; }));
    // One request for each step: an Enter handled by both the field and the button would send two.
    EXPECT_EQ(site.requestsTo(requestOtpPath).size(), 1);
    EXPECT_EQ(site.requestsTo(verifyOtpPath).size(), 1);
    EXPECT_EQ(site.requestsTo(acceptPath).size(), 1);
}

// The names become the ends of the test names, such as EnterInEachFieldMovesOn/Return, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, JoiningByKeyboardTest,
                         ::testing::Values(EnterKey{"Return", Qt::Key_Return, Qt::NoModifier},
                                           EnterKey{"KeypadEnter", Qt::Key_Enter,
                                                    Qt::KeypadModifier}),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

// Each page of the road before signing in, and the page Esc leads back to from it.
class RoadBackTest : public SignInRoadTest
{
public:
    enum class Back { signIn, registration };

    // This and the other ways to a page are public, take nothing and return nothing, so that the
    // table at the end can hold them all as one kind of member pointer. Each starts the
    // application itself, so a test calls just one.
    void registration()
    {
        LoginScreen *login = signInPageAtTheFakeSite();
        ASSERT_TRUE(login);
        click(login->registerButton());
        ASSERT_TRUE(waitForPage<RegisterScreen>());
    }

    void joiningFromRegistration()
    {
        site.on("GET", invitationInfoPath, FakeReply::message(QJsonObject{{"valid", true}}));
        registration();
        // The local variable hides the method of the same name even within its own initializer,
        // hence the explicit this.
        auto *page = qobject_cast<RegisterScreen *>(this->page());
        ASSERT_TRUE(page);
        click(page->modeChoice()->button("1"));
        type(page->invitationField(), "tok-42");
        click(page->openInvitationButton());
        waitForInvitation();
    }

    void joiningFromALink()
    {
        site.on("GET", invitationInfoPath, FakeReply::message(QJsonObject{{"valid", true}}));
        // Stored before the launch, since a link that is only a path names no server.
        storage->entries.insert(SecureCredentialStore::serverKey, site.url());
        launch();
        ASSERT_TRUE(waitForPage<LoginScreen>());
        // Opens the invitation from outside the pages, so no registration page lies beneath it and
        // Esc has to lead to the sign-in page.
        app.locations->open("/join/tok-42");
        waitForInvitation();
    }

    void claim()
    {
        site.on("GET", statusPath, FakeReply::message(QJsonObject{{"claimed", false}}));
        LoginScreen *login = signInPageAtTheFakeSite();
        ASSERT_TRUE(login);
        // Email and password are left empty: an unclaimed server leads to the claim page without
        // them.
        click(login->signInButton());
        ASSERT_TRUE(waitForPage<ClaimScreen>());
    }

private:
    // Waits beyond the page's appearance until the invitation has loaded, so that Esc meets the
    // finished page and not its loading state.
    void waitForInvitation()
    {
        auto *joining = waitForPage<JoinInviteScreen>();
        ASSERT_TRUE(joining);
        ASSERT_TRUE(
            waitUntil([&] { return joining->view() == JoinInviteScreen::View::invitation; }));
    }
};

struct RoadPage
{
    const char *name;
    // Called on the running test, so the fixture's own site and application are the ones used.
    void (RoadBackTest::*reach)();
    RoadBackTest::Back back;
    friend void PrintTo(const RoadPage &p, std::ostream *out) { *out << p.name; }
};

// Stands apart from RoadBackTest because RoadPage holds pointers to that class's methods, and so
// can be declared only after it.
class RoadPageBackTest : public RoadBackTest, public ::testing::WithParamInterface<RoadPage>
{
};

} // namespace

TEST_P(RoadPageBackTest, EscLeadsBack)
{
    (this->*GetParam().reach)();
    // A failed assertion in the called method ends that method alone; this stops the test before
    // Esc is sent to the wrong page.
    ASSERT_FALSE(HasFatalFailure());
    // Kept only to be compared, never followed, because Esc may delete the page.
    QWidget *left = page();
    // Where the keyboard is on the page, else the window: as a key press arrives.
    QWidget *receiver =
        QApplication::focusWidget() ? QApplication::focusWidget() : app.window.get();
    QTest::keyClick(receiver, Qt::Key_Escape);

    ASSERT_TRUE(waitUntil([&] { return page() != left; })) << "Esc left no page";
    if (GetParam().back == Back::signIn) {
        auto *login = waitForPage<LoginScreen>();
        ASSERT_TRUE(login);
        // Matters most after the claim page, which was opened by a sign-in attempt that made this
        // page busy.
        EXPECT_FALSE(login->isBusy());
    } else {
        EXPECT_TRUE(waitForPage<RegisterScreen>());
    }
}

// The two joining cases reach the same page by different ways and expect different pages behind
// it, so Esc has to follow the way taken and not the kind of page.
INSTANTIATE_TEST_SUITE_P(
    Pages, RoadPageBackTest,
    ::testing::Values(
        RoadPage{"Registration", &RoadBackTest::registration, RoadBackTest::Back::signIn},
        RoadPage{"JoiningFromRegistration", &RoadBackTest::joiningFromRegistration,
                 RoadBackTest::Back::registration},
        RoadPage{"JoiningFromALink", &RoadBackTest::joiningFromALink, RoadBackTest::Back::signIn},
        RoadPage{"Claim", &RoadBackTest::claim, RoadBackTest::Back::signIn}),
    [](const auto &info) { return std::string(info.param.name); });
