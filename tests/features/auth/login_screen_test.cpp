/*
 * Exercises the sign-in page from address entry to a signed-in session, including the detours it
 * takes on the way. A submission checks the address, probes the server's status, may open the
 * claim page or ask about plain http, and then checks the e-mail and password and sends the login.
 * Many tests therefore look at which requests were recorded and in what order, as much as at the
 * page itself. The fake site also plays a proxy, so that host names other than the local one can
 * be used without leaving the machine. Proxy settings are global to the application, so they are
 * held by objects that remove them at the end of a test.
 */
#include "features/auth/presentation/login_screen.h"

#include "auth_screen_fixture.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/confirm_panel.h"
#include "features/auth/presentation/claim_screen.h"
#include "features/auth/presentation/failure_banner.h"

#include "support/find_shown.h"
#include "support/proxied_network.h"
#include "support/qt_printers.h"
#include "support/requests_settled.h"

#include <QPushButton>
#include <QTcpServer>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Requests to every host go to the fake site, as to a proxy, while this lives.
struct AllHostsProxied
{
    explicit AllHostsProxied(const FakeSite &proxy)
    {
        QNetworkProxyFactory::setApplicationProxyFactory(new ProxyChoice(
            std::nullopt, proxy.hostAndPort().section(QLatin1Char(':'), -1).toUShort()));
    }
    // Removes the factory for the whole application. It does not restore one installed earlier, so
    // two of these must not overlap, and a copy would remove the factory while the original still
    // counts on it; hence the deleted copy operations.
    ~AllHostsProxied() { QNetworkProxyFactory::setApplicationProxyFactory(nullptr); }
    AllHostsProxied(const AllHostsProxied &) = delete;
    AllHostsProxied &operator=(const AllHostsProxied &) = delete;
};

class LoginScreenTest : public AuthScreenTest
{
protected:
    // Uses go() rather than push(), so the sign-in page is the sole page until something is pushed
    // over it.
    std::unique_ptr<LoginScreen> open()
    {
        router().go("/login");
        return show(std::make_unique<LoginScreen>(*harness.container, router()));
    }

    // The screen's failure, or none.
    static std::optional<QString> failure(LoginScreen &screen)
    {
        return screen.failureBanner()->text();
    }

    // Opens the server settings and fills in the three fields.
    void fillIn(LoginScreen &screen, const QString &server)
    {
        // This button toggles, so fillIn() must start with the settings closed: a second call on
        // the same screen would hide the server field.
        click(screen.serverSettingsButton());
        type(screen.serverField()->edit(), server);
        type(screen.emailField()->edit(), "anna@tavrik.kz");
        type(screen.passwordField()->edit(), "secret");
    }

    // Presses «Войти» and waits for the question it asks, if any.
    ConfirmPanel *signInAsked(LoginScreen &screen)
    {
        click(screen.signInButton());
        ConfirmPanel *panel = nullptr;
        // The lambda stores what it finds, so the panel that ended the wait is the one returned.
        // After a timeout the result is null, which callers must check before using it.
        waitUntil([&] { return (panel = findShown<ConfirmPanel>()) != nullptr; });
        return panel;
    }
};

} // namespace

TEST_F(LoginScreenTest, AnAddressCopiedFromABrowserIsProbedAndSignedInAtTheServersRoot)
{
    harness.routeSignIn("sid-1", "anna@tavrik.kz");
    start();
    auto screen = open();
    click(screen->serverSettingsButton());
    // The path and query have to be dropped: the requests go to the root of the site, and the
    // session stores the address without "/app/home?x=1".
    type(screen->serverField()->edit(), harness.site.url() + "/app/home?x=1");
    type(screen->emailField()->edit(), "anna@tavrik.kz");
    type(screen->passwordField()->edit(), "secret");
    click(screen->signInButton());

    ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    // The probe comes before the login. Only the first two entries are compared, because a
    // signed-in application may send more.
    EXPECT_EQ(harness.site.log().mid(0, 2),
              QStringList({"GET " + statusPath, "POST " + loginPath}));
    const AsyncValue<Session> session = harness.container->read(sessionProvider);
    EXPECT_EQ(session.valueOrNull()->serverUrl, harness.site.url());
}

TEST_F(LoginScreenTest, PlainHttpToAnotherComputerAsksBeforeThePasswordLeaves)
{
    start();
    FakeSite proxy;
    // Routes requests for this host name to the second fake site. A proxy receives the full
    // address in a plain http request, so the replies below are keyed by the whole URL rather than
    // by the path.
    const ProxiedHost proxied("erp.example.kz", proxy);
    const QString remote = "http://erp.example.kz:8045";
    proxy.on("GET", remote + statusPath, FakeReply::message(QJsonObject{{"claimed", true}}));
    // The login is refused on purpose: the page stays open and the test can submit again to see
    // whether the question returns.
    proxy.on("POST", remote + loginPath,
             FakeReply::failure(401, "frappe.exceptions.AuthenticationError"));
    auto screen = open();
    fillIn(*screen, remote + "/app");
    const auto ask = [&] { return signInAsked(*screen); };

    ConfirmPanel *panel = ask();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->accessibleName(), "Send your password unprotected?");
    // The probe has already been made by now, but the password is held back until the question is
    // answered.
    EXPECT_TRUE(proxy.requestsTo(remote + loginPath).isEmpty());
    click(panel->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
    // The check for no login comes after the traffic has settled, so that a late request would be
    // caught.
    ASSERT_TRUE(waitUntilSettled(proxy));
    EXPECT_TRUE(proxy.requestsTo(remote + loginPath).isEmpty())
        << "declined, no password left for that server";
    // Declining is the user's own choice and leaves no error in the banner.
    EXPECT_FALSE(failure(*screen));

    panel = ask();
    ASSERT_NE(panel, nullptr) << "a declined question is asked again";
    click(panel->confirmButton());
    // Both conditions matter: the page must be idle, and the refusal must have arrived to show
    // that the login was really sent.
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy() && failure(*screen); }));
    ASSERT_EQ(proxy.requestsTo(remote + loginPath).size(), 1);
    EXPECT_EQ(proxy.requestsTo(remote + loginPath).first().json().value("pwd").toString(),
              "secret");

    // The consent outlives the failed sign-in: this press sends a second login with no panel in
    // between.
    click(screen->signInButton());
    ASSERT_TRUE(waitUntil([&] { return proxy.requestsTo(remote + loginPath).size() == 2; }))
        << "confirmed once for that server, not asked again";
    EXPECT_EQ(findShown<ConfirmPanel>(), nullptr);
    // Lets the last login finish before the screen and the proxy are destroyed.
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
}

// The question guards the password, not the button: with nothing to send it is not asked, and
// the claim page reached from there asks before the owner's password leaves.
TEST_F(LoginScreenTest, EmptyFieldsOnARemoteHttpServerAskNothingAndTheClaimPageAsksItself)
{
    start();
    FakeSite proxy;
    const ProxiedHost proxied("erp.example.kz", proxy);
    const QString remote = "http://erp.example.kz:8045";
    // An unclaimed server leads to the claim page before the empty fields are checked, so no
    // password is involved at this point.
    proxy.on("GET", remote + statusPath, FakeReply::message(QJsonObject{{"claimed", false}}));
    proxy.on("POST", remote + claimPath, FakeReply::message(QJsonObject{{"status", "ok"}}));
    auto screen = open();
    click(screen->serverSettingsButton());
    type(screen->serverField()->edit(), remote);
    click(screen->signInButton());
    ASSERT_TRUE(waitUntil([&] { return here() == "/claim"; }));
    EXPECT_EQ(findShown<ConfirmPanel>(), nullptr) << "no password was about to leave";

    // The address travels in the route's extra value, and the claim page is built from it just as
    // the router would hand it over.
    auto claim = show(std::make_unique<ClaimScreen>(*harness.container, router(),
                                                    router().currentLocation().extra.toString()));
    type(claim->codeField()->edit(), "AbCd1234EfGh5678");
    type(claim->companyField()->edit(), "Orman");
    type(claim->ownerNameField()->edit(), "Aigerim Saparova");
    type(claim->ownerEmailField()->edit(), "owner@orman.kz");
    type(claim->passwordField()->edit(), "s3cret pw");
    type(claim->confirmField()->edit(), "s3cret pw");
    click(claim->createButton());
    ConfirmPanel *panel = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (panel = findShown<ConfirmPanel>()) != nullptr; }))
        << "asked before the owner's password leaves";
    // The consent question stands before the claim request as well, because that request carries
    // the owner's password.
    EXPECT_TRUE(proxy.requestsTo(remote + claimPath).isEmpty());
    click(panel->confirmButton());
    // Only the claim has a reply set on the proxy. How the sign-in after it ends is not examined,
    // just that the page becomes idle.
    ASSERT_TRUE(waitUntil([&] { return !claim->isBusy(); }));
    ASSERT_EQ(proxy.requestsTo(remote + claimPath).size(), 1);
    EXPECT_EQ(proxy.requestsTo(remote + claimPath).first().json().value("owner_password"),
              "s3cret pw");
}

// A port that answers only plain http is named for what it is and offered over http, through the
// question that guards the password.
TEST_F(LoginScreenTest, AServerThatDoesNotAnswerOverHttpsIsOfferedOverHttp)
{
    harness.routeSignIn("sid-1", "anna@tavrik.kz");
    start();
    auto screen = open();
    // An address without a scheme is tried over https first, and the fake site speaks plain http
    // only.
    fillIn(*screen, harness.site.hostAndPort() + "/app");
    const auto ask = [&] { return signInAsked(*screen); };

    ConfirmPanel *panel = ask();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->findChildren<TextBlock *>().at(1)->text().startsWith(
        harness.site.url() + " does not answer over https, only over http"));
    click(panel->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
    EXPECT_EQ(failure(*screen), "The server does not answer over https. If it works over plain "
                                "http only, start its address with http://.");
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requestsTo(loginPath).isEmpty()) << "declined, no password left";

    panel = ask();
    ASSERT_NE(panel, nullptr);
    click(panel->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    const AsyncValue<Session> session = harness.container->read(sessionProvider);
    // After consent the session keeps the http address, although it was typed without a scheme.
    EXPECT_EQ(session.valueOrNull()->serverUrl, harness.site.url());
}

TEST_F(LoginScreenTest, TheQuestionNamesAnInternationalHostAsTyped)
{
    start();
    FakeSite proxy;
    const AllHostsProxied proxied(proxy);
    auto screen = open();
    click(screen->serverSettingsButton());
    // The host travels in its ASCII form, but the question must show the letters the user typed,
    // or the name could not be recognized. The path is left out of the question.
    type(screen->serverField()->edit(), QString::fromUtf8("http://ерп.тест:8045/app"));
    type(screen->emailField()->edit(), "anna@tavrik.kz");
    type(screen->passwordField()->edit(), "secret");
    click(screen->signInButton());
    ConfirmPanel *panel = nullptr;
    // No reply is set for the probe on this proxy, and the question appears all the same.
    ASSERT_TRUE(waitUntil([&] { return (panel = findShown<ConfirmPanel>()) != nullptr; }));
    EXPECT_TRUE(panel->findChildren<TextBlock *>().at(1)->text().startsWith(
        QString::fromUtf8("http://ерп.тест:8045 is reached over http")))
        << panel->findChildren<TextBlock *>().at(1)->text().toStdString();
    // Answers the open question so that the submission ends before the screen is destroyed.
    click(panel->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
}

TEST_F(LoginScreenTest, ABlankServerFieldSignsInAtTheConfiguredAddress)
{
    harness.routeSignIn("sid-1", "anna@tavrik.kz");
    start();
    auto screen = open();
    click(screen->serverSettingsButton());
    ASSERT_TRUE(screen->serverField()->isVisible());
    EXPECT_EQ(screen->serverField()->text(), harness.site.url());
    // type() with an empty text would leave the address in place, hence clear().
    screen->serverField()->edit()->clear();
    type(screen->emailField()->edit(), " anna@tavrik.kz ");
    type(screen->passwordField()->edit(), " secret ");
    click(screen->signInButton());

    ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    // The blank field is filled again with the address that was used.
    EXPECT_EQ(screen->serverField()->text(), harness.site.url());
    EXPECT_EQ(harness.site.log().mid(0, 2),
              QStringList({"GET " + statusPath, "POST " + loginPath}));
    const QJsonObject login = harness.site.requestsTo(loginPath).first().json();
    EXPECT_EQ(login.value("usr").toString(), "anna@tavrik.kz") << "the e-mail is trimmed";
    EXPECT_EQ(login.value("pwd").toString(), " secret ") << "the password is sent as typed";
    EXPECT_EQ(here(), "/chat");
}

TEST_F(LoginScreenTest, AnAddressWithoutSchemeIsUsedOverHttps)
{
    start();
    auto screen = open();
    click(screen->serverSettingsButton());
    // A port nobody listens on: both the probe and the sign-in fail at once.
    QTcpServer closed;
    // Listening without a port number lets the system choose a free one. The number is read while
    // the socket is open, and closing it then leaves the port unanswered.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString hostAndPort = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    type(screen->serverField()->edit(), hostAndPort);
    type(screen->emailField()->edit(), "anna@tavrik.kz");
    type(screen->passwordField()->edit(), "secret");
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy() && failure(*screen); }));
    // Nothing answers over plain http either, so there is no http offer to make and the ordinary
    // connection failure is shown.
    EXPECT_EQ(failure(*screen), "No connection to the server.");
    const AsyncValue<Session> session = harness.container->read(sessionProvider);
    // The address is stored in its completed form even though the sign-in failed.
    EXPECT_EQ(session.valueOrNull()->serverUrl, "https://" + hostAndPort);
}

// What stands at the address is not the server as it must be reached: the sign-in names it, and
// offers no way past it.
TEST_F(LoginScreenTest, ACertificateNobodyTrustsAndPlainHttpToATlsPortAreNamed)
{
    // nginx's answer to plain HTTP on its TLS port, whatever the path.
    FakeSite proxy;
    const FakeReply plainHttpPage = FakeReply::raw(
        400,
        "<html><head><title>400 The plain HTTP request was sent to HTTPS port</title></head>"
        "<body><center><h1>400 Bad Request</h1></center>"
        "<center>The plain HTTP request was sent to HTTPS port</center></body></html>",
        "text/html");
    proxy.on("GET", "/*", plainHttpPage);
    // Login requests would be answered as well, so their absence from the log below shows that the
    // page stopped by itself, not that the site ignored them.
    proxy.on("POST", "/*", plainHttpPage);
    // The certificate fails during the TLS handshake, before any request can be sent. The login
    // reply is set so that a page that went past the certificate would sign in and fail the test.
    FakeSite untrusted(FakeSite::Transport::UntrustedHttps);
    untrusted.on("POST", loginPath, FakeReply::message("Logged In"));
    const std::pair<QString, QString> cases[] = {
        {untrusted.url(), "The server's certificate cannot be trusted, so no connection was made. "
                          "Check the server address or ask your administrator."},
        {proxy.url(), "This server takes only secure connections: start its address with "
                      "https:// instead of http://."},
    };
    start();
    auto screen = open();
    click(screen->serverSettingsButton());
    // Both addresses go through one screen, so the second round also shows that a new failure
    // replaces the text of the first.
    for (const auto &[address, said] : cases) {
        SCOPED_TRACE(address.toStdString());
        screen->serverField()->edit()->clear();
        type(screen->serverField()->edit(), address);
        screen->emailField()->edit()->clear();
        type(screen->emailField()->edit(), "anna@tavrik.kz");
        screen->passwordField()->edit()->clear();
        type(screen->passwordField()->edit(), "secret");
        click(screen->signInButton());
        ASSERT_TRUE(waitUntil([&] { return !screen->isBusy() && failure(*screen); }));
        EXPECT_EQ(failure(*screen), said);
        EXPECT_EQ(here(), "/login");
    }
    EXPECT_TRUE(untrusted.requests().isEmpty()) << "nothing went past the certificate";
    // The single probe already reveals the wrong scheme; the login, which would carry the password
    // in the open, is not attempted.
    EXPECT_EQ(proxy.log(), QStringList({"GET " + statusPath}))
        << "no password after the probe's answer";
    // An ordinary failure text with no button in it: the user has to correct the address, not
    // dismiss the problem.
    EXPECT_TRUE(screen->failureBanner()->findChildren<QAbstractButton *>().isEmpty())
        << "no way offered past the failure";
}

TEST_F(LoginScreenTest, AFailingProbeDoesNotStopTheSignInWhichReportsItsOwnFailure)
{
    // A server error from the probe says nothing about whether the account is valid, so the login
    // still goes out and its own refusal is what the user reads.
    harness.site.on("GET", statusPath, FakeReply::failure(500, "Exception"));
    harness.site.on("POST", loginPath, FakeReply::failure(401, "AuthenticationError"));
    start();
    auto screen = open();
    type(screen->emailField()->edit(), "anna@tavrik.kz");
    type(screen->passwordField()->edit(), "wrong");
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return failure(*screen).has_value(); }));
    EXPECT_EQ(failure(*screen), "Incorrect email or password.");
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->signInButton()->isEnabled());
    EXPECT_EQ(here(), "/login");
}

TEST_F(LoginScreenTest, EnterMovesToTheNextFieldAndSubmitsFromThePassword)
{
    harness.routeSignIn("sid-1", "anna@tavrik.kz");
    start();
    auto screen = open();
    click(screen->serverSettingsButton());
    type(screen->serverField()->edit(), harness.site.url());
    QTest::keyClick(screen->serverField()->edit(), Qt::Key_Return);
    // focusWidget() on the screen names the child that holds its focus even when the offscreen
    // window is not active.
    EXPECT_EQ(screen->focusWidget(), screen->emailField()->edit());

    // Typed with QTest directly, because type() would set the focus itself and hide whether Enter
    // had moved it.
    QTest::keyClicks(screen->emailField()->edit(), "anna@tavrik.kz");
    QTest::keyClick(screen->emailField()->edit(), Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->passwordField()->edit());
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requests().isEmpty()) << "nothing is submitted before the password";
    // Enter in the earlier fields moves the focus without running the checks, so the still empty
    // password is not marked.
    EXPECT_FALSE(screen->emailField()->errorText());
    EXPECT_FALSE(screen->passwordField()->errorText());

    QTest::keyClicks(screen->passwordField()->edit(), "secret");
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
}

TEST_F(LoginScreenTest, ASubmissionRefusedByValidationClearsTheEarlierFailure)
{
    harness.site.on("POST", loginPath, FakeReply::failure(401, "AuthenticationError"));
    start();
    auto screen = open();
    type(screen->emailField()->edit(), "anna@tavrik.kz");
    type(screen->passwordField()->edit(), "wrong");
    click(screen->signInButton());
    ASSERT_TRUE(waitUntil([&] { return failure(*screen).has_value(); }));

    // Refused by the address rule before anything is sent.
    click(screen->serverSettingsButton());
    // A scheme with no host after it is not an address.
    type(screen->serverField()->edit(), "http://");
    // The first sign-in already made requests, so the count is compared rather than an empty list.
    const qsizetype sent = harness.site.requests().size();
    click(screen->signInButton());
    // Read straight after the click: the address is checked at once, without waiting for the
    // network.
    EXPECT_FALSE(failure(*screen));
    EXPECT_EQ(screen->serverField()->errorText(), "That is not a valid address.");
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(harness.site.requests().size(), sent);

    // Refused by the other fields after the probe.
    type(screen->serverField()->edit(), harness.site.url());
    click(screen->signInButton());
    // Brings the login failure back, with the password still filled in, so that there is a banner
    // for the next refusal to clear.
    ASSERT_TRUE(waitUntil([&] { return failure(*screen).has_value(); }));
    screen->passwordField()->edit()->clear();
    click(screen->signInButton());
    // The e-mail and password are checked only after the probe has answered, so this error has to
    // be waited for, unlike the address error above.
    ASSERT_TRUE(waitUntil([&] { return screen->passwordField()->errorText().has_value(); }));
    EXPECT_FALSE(failure(*screen));
}

TEST_F(LoginScreenTest, AnUnclaimedServerOpensTheClaimPageBeforeTheFieldsAreChecked)
{
    harness.site.on("GET", statusPath, FakeReply::message(QJsonObject{{"claimed", false}}));
    start();
    auto screen = open();
    click(screen->signInButton());

    ASSERT_TRUE(waitUntil([&] { return here() == "/claim"; }));
    // The claim page receives the probed address through the route's extra value.
    EXPECT_EQ(router().currentLocation().extra, QVariant(harness.site.url()));
    EXPECT_FALSE(screen->emailField()->errorText()) << "the empty fields were not checked";
    EXPECT_FALSE(screen->passwordField()->errorText());
    // The submission lasts until the claim page closes, which keeps the sign-in page underneath
    // from being submitted meanwhile.
    EXPECT_TRUE(screen->isBusy()) << "busy while the claim page is open";
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(harness.site.requestsTo(loginPath).size(), 0);

    // Going back ends the submission at once, with nothing to wait for, and the page can be used
    // again.
    router().pop();
    EXPECT_EQ(here(), "/login");
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->registerButton()->isEnabled());
}

TEST_F(LoginScreenTest, EmptyFieldsAreRefusedOnSubmitOnlyAndNothingIsSent)
{
    start();
    auto screen = open();
    // Spaces alone count as an empty e-mail, and they are not flagged until the form is submitted.
    type(screen->emailField()->edit(), "   ");
    EXPECT_FALSE(screen->emailField()->errorText()) << "no check while typing";
    click(screen->signInButton());

    ASSERT_TRUE(waitUntil([&] { return screen->passwordField()->errorText().has_value(); }));
    EXPECT_EQ(screen->emailField()->errorText(), "Required");
    EXPECT_EQ(screen->passwordField()->errorText(), "Required");
    EXPECT_FALSE(screen->isBusy());
    ASSERT_TRUE(waitUntilSettled(harness.site));
    // The probe runs before the fields are checked, so one request is expected even though the
    // form is refused.
    EXPECT_EQ(harness.site.log(), QStringList({"GET " + statusPath}));
}

TEST_F(LoginScreenTest, ButtonsAreDisabledWhileTheSignInRuns)
{
    harness.site.on("POST", loginPath, FakeReply::stall());
    start();
    auto screen = open();
    type(screen->emailField()->edit(), "anna@tavrik.kz");
    type(screen->passwordField()->edit(), "secret");
    click(screen->signInButton());
    // From here the login is held open at the site, so the busy state can be examined without
    // racing against the reply.
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 1; }));

    EXPECT_TRUE(screen->signInButton()->isBusy());
    EXPECT_FALSE(screen->signInButton()->isEnabled());
    EXPECT_TRUE(screen->signInButton()->text().isEmpty()) << "the dots stand in for the label";
    EXPECT_FALSE(screen->registerButton()->isEnabled());
    // Enter reaches the page past the disabled button, so the page must refuse the second
    // submission itself.
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(harness.site.requestsTo(loginPath).size(), 1) << "Enter does not submit twice";

    harness.site.answerStalled(FakeReply::failure(401, "AuthenticationError"));
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }));
    // The label returns and the other button is enabled again after a failure too, not only after
    // a success.
    EXPECT_EQ(screen->signInButton()->text(), "Sign in");
    EXPECT_TRUE(screen->registerButton()->isEnabled());
}

TEST_F(LoginScreenTest, AHiddenInvalidAddressStopsTheSubmissionSilentlyUntilShownAgain)
{
    start();
    auto screen = open();
    click(screen->serverSettingsButton());
    type(screen->serverField()->edit(), "http://exa mple");
    // The second press hides the field but keeps its text, so the bad address still applies to the
    // submission.
    click(screen->serverSettingsButton());
    EXPECT_FALSE(screen->serverField()->isVisible());
    type(screen->emailField()->edit(), "anna@tavrik.kz");
    type(screen->passwordField()->edit(), "secret");
    click(screen->signInButton());
    ASSERT_TRUE(waitUntilSettled(harness.site));

    // The address is refused before the probe, so not even the status request is made.
    EXPECT_TRUE(harness.site.requests().isEmpty());
    EXPECT_FALSE(screen->isBusy());
    EXPECT_FALSE(failure(*screen));
    // The error is not set on a field that cannot be seen. Once the settings are open, another
    // submission marks it.
    EXPECT_FALSE(screen->serverField()->errorText());

    click(screen->serverSettingsButton());
    click(screen->signInButton());
    EXPECT_EQ(screen->serverField()->errorText(), "That is not a valid address.");
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requests().isEmpty());
}

TEST_F(LoginScreenTest, TheServerSettingsToggleAndThePasswordToggleSayWhatTheyDo)
{
    start("ru");
    auto screen = open();
    EXPECT_EQ(screen->serverSettingsButton()->text(), QString::fromUtf8("Настройки сервера"));
    click(screen->serverSettingsButton());
    // The label names what the next press will do, not the present state. The tooltip of the
    // password toggle below follows the same rule: "Показать пароль" while the text is hidden.
    EXPECT_EQ(screen->serverSettingsButton()->text(),
              QString::fromUtf8("Скрыть настройки сервера"));

    FormField *password = screen->passwordField();
    EXPECT_TRUE(password->isTextHidden());
    EXPECT_EQ(password->passwordToggle()->toolTip(), QString::fromUtf8("Показать пароль"));
    click(password->passwordToggle());
    EXPECT_FALSE(password->isTextHidden());
    EXPECT_EQ(password->passwordToggle()->toolTip(), QString::fromUtf8("Скрыть пароль"));
}

TEST_F(LoginScreenTest, RegisterOpensOwnerRegistration)
{
    start();
    auto screen = open();
    click(screen->registerButton());
    EXPECT_EQ(here(), "/register");
    // The sign-in page stays underneath, so going back from registration returns to it.
    EXPECT_EQ(router().topPages().size(), 2u) << "pushed over the sign-in page";
}

TEST_F(LoginScreenTest, ASignInThatEndsAfterThePageClosedChangesNothingOnIt)
{
    harness.site.on("POST", loginPath, FakeReply::stall());
    start();
    auto screen = open();
    type(screen->emailField()->edit(), "anna@tavrik.kz");
    type(screen->passwordField()->edit(), "secret");
    click(screen->signInButton());
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 1; }));

    // Destroys the page while its login is held at the site; the refusal that follows has no
    // banner left to appear in.
    screen.reset();
    harness.site.answerStalled(FakeReply::failure(401, "AuthenticationError"));
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 0; }));
    // Gives the handlers of the late reply a chance to run, so that one still touching the
    // destroyed page would do so inside this test.
    drainEvents(10);
    EXPECT_EQ(here(), "/login");
}
