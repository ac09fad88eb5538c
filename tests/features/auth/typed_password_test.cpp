/*
 * Follows a password with spaces around it from the typed field to the JSON body of the requests
 * that carry it. The fixture has one method for each page, which drives the form until the app is
 * signed in; by then the page's own request and the login have both been recorded. The
 * parameterised test runs such a method by pointer and compares the recorded members with the
 * typed text. A failed ASSERT in a page method ends that method alone, and the test body goes on
 * to its own checks.
 */
#include "auth_screen_fixture.h"
#include "core/config/pilot_access_code.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "features/auth/presentation/claim_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/register_screen.h"

#include "support/qt_printers.h"

#include <QPushButton>

#include <functional>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Spaces around it, as a password manager or a careless paste leaves them.
const QString typedPassword = QStringLiteral("  Reg-Pass-77 ");

// The page methods share one signature, so a parameter can point at any of them. They expect
// start() to have run, since they use the container and the router.
class TypedPasswordTest : public AuthScreenTest
{
public:
    void registerCompany(const QString &password)
    {
        harness.site.on("POST", requestOtpPath,
                        FakeReply::message(QJsonObject{{"dev_code", "4321"}}));
        harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
        harness.site.on("POST", registerPath, FakeReply::message(QJsonObject{{"status", "ok"}}));
        router().push("/register");
        auto screen = show(std::make_unique<RegisterScreen>(*harness.container, router()));
        type(screen->phoneField()->edit(), "+7 701 555 12 34");
        click(screen->sendCodeButton());
        // Pressable once the page has let go of the first press: shown busy until then.
        ASSERT_TRUE(waitUntil([&] {
            return screen->checkCodeButton()->isVisible() && screen->checkCodeButton()->isEnabled();
        }));
        // No code is typed: the answer to the first request brought dev_code, and the site
        // confirms the check whatever is sent.
        click(screen->checkCodeButton());
        ASSERT_TRUE(waitUntil([&] { return screen->step() == 2; }));
        type(screen->ownerNameField()->edit(), "Aigerim Saparova");
        type(screen->emailField()->edit(), "owner@orman.kz");
        type(screen->passwordField()->edit(), password);
        // The company field is filled after this click, once the form has moved past the owner's
        // details.
        click(screen->nextButton());
        type(screen->companyField()->edit(), "Orman");
        ASSERT_TRUE(waitUntil([&] { return screen->createButton()->isEnabled(); }));
        click(screen->createButton());
        ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    }

    // The password is typed twice, as the form asks for a confirmation. The server address goes
    // both to the route and to the screen, which is built by hand here.
    void claimServer(const QString &password)
    {
        harness.site.on("POST", claimPath, FakeReply::message(QJsonObject{{"status", "ok"}}));
        router().push("/claim", harness.site.url());
        auto screen =
            show(std::make_unique<ClaimScreen>(*harness.container, router(), harness.site.url()));
        type(screen->codeField()->edit(), "AbCd1234EfGh5678");
        type(screen->companyField()->edit(), "Orman");
        type(screen->ownerNameField()->edit(), "Aigerim Saparova");
        type(screen->ownerEmailField()->edit(), "owner@orman.kz");
        type(screen->passwordField()->edit(), password);
        type(screen->confirmField()->edit(), password);
        click(screen->createButton());
        ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    }

    void signIn(const QString &password)
    {
        router().go("/login");
        auto screen = show(std::make_unique<LoginScreen>(*harness.container, router()));
        // Pressed before the address is typed, since the server field belongs to these settings.
        click(screen->serverSettingsButton());
        type(screen->serverField()->edit(), harness.site.url());
        type(screen->emailField()->edit(), "owner@orman.kz");
        type(screen->passwordField()->edit(), password);
        click(screen->signInButton());
        ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    }
};

struct PasswordPage
{
    const char *name;
    void (TypedPasswordTest::*submit)(const QString &password);
    // Where the password travels: each request and the member holding it.
    QList<std::pair<QString, QString>> carriers;
    // Found by GoogleTest when it prints a parameter; without it a failure would show the struct's
    // raw bytes.
    friend void PrintTo(const PasswordPage &p, std::ostream *out) { *out << p.name; }
};

class PasswordPageTest : public TypedPasswordTest,
                         public ::testing::WithParamInterface<PasswordPage>
{
};

} // namespace

TEST_P(PasswordPageTest, ThePasswordTravelsExactlyAsTyped)
{
    // The sign-in answers are registered before the start, and the three pages rely on them:
    // registration and claim also end with a login.
    harness.routeSignIn("sid-3", "owner@orman.kz");
    start("ru");
    (this->*GetParam().submit)(typedPassword);
    // The emptiness check guards first(), and names the path whose request was never sent.
    for (const auto &[path, member] : GetParam().carriers) {
        ASSERT_FALSE(harness.site.requestsTo(path).isEmpty()) << path.toStdString();
        // Compared as JSON values, so a missing member, which reads as undefined, fails too. A
        // trimmed "Reg-Pass-77" would not match "  Reg-Pass-77 " either.
        EXPECT_EQ(harness.site.requestsTo(path).first().json().value(member),
                  QJsonValue(typedPassword))
            << path.toStdString();
    }
}

// Registration and claim list two carriers, since the password leaves once with the page's request
// and again with the login, under another member name. The last argument turns the page's name
// into the test's suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Pages, PasswordPageTest,
    ::testing::Values(PasswordPage{"Registration",
                                   &TypedPasswordTest::registerCompany,
                                   {{registerPath, "password"}, {loginPath, "pwd"}}},
                      PasswordPage{"Claim",
                                   &TypedPasswordTest::claimServer,
                                   {{claimPath, "owner_password"}, {loginPath, "pwd"}}},
                      PasswordPage{"SignIn", &TypedPasswordTest::signIn, {{loginPath, "pwd"}}}),
    [](const auto &info) { return std::string(info.param.name); });
