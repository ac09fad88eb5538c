/*
 * Follows an invited employee from the invitation link to a signed-in session. The page first
 * looks the token up and shows either the invitation or a refusal; from the invitation the
 * employee confirms a phone by code, gives a name and accepts. The acceptance reply names the user
 * to sign in and helps to choose the route to land on. Lookup replies have to be set before
 * open(), which starts the session and waits for the lookup to finish; later replies may be
 * changed between steps.
 */
#include "features/auth/presentation/join_invite_screen.h"

#include "auth_screen_fixture.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/text_block.h"
#include "core/navigation/routes.h"
#include "features/auth/presentation/initials_avatar.h"
#include "features/auth/presentation/small_chip.h"

#include "support/qt_printers.h"
#include "support/requests_settled.h"

#include <QPushButton>

using namespace tavrik;
using namespace tavrik::test;

namespace {

class JoinInviteScreenTest : public AuthScreenTest
{
protected:
    // Starts the session too, in Russian, so a test must not call start() itself and compares with
    // Russian labels.
    std::unique_ptr<JoinInviteScreen> open(const QString &token = "tok/42?")
    {
        start("ru");
        // The token is encoded for the route, where a raw "/" or "?" would split "tok/42?" into
        // other parts, while the screen receives it unencoded.
        router().go("/join/" + Routes::segment(token));
        auto screen = show(std::make_unique<JoinInviteScreen>(*harness.container, router(), token));
        // The wait may end by timeout with the page still loading, which is why tests of the view
        // assert it first.
        waitUntil([&] { return screen->view() != JoinInviteScreen::View::loading; });
        return screen;
    }

    // Marks the given details as valid and serves them for the lookup. An empty object is a valid
    // invitation that lacks every detail.
    void invitation(QJsonObject info)
    {
        info.insert("valid", true);
        harness.site.on("GET", invitationInfoPath, FakeReply::message(info));
    }

    static void settle(JoinInviteScreen &screen)
    {
        waitUntil([&] { return !screen.isBusy(); });
    }

    // The invited employee confirms the phone and gives a name.
    void reachJoin(JoinInviteScreen &screen)
    {
        // The code in this reply fills the code field, which is why no code is typed before the
        // check below. A test that wants the field left empty answers without dev_code.
        harness.site.on("POST", requestOtpPath,
                        FakeReply::message(QJsonObject{{"dev_code", "1111"}}));
        harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
        // "+7 " trims to "+7", which means that nobody has given a number yet. A phone from the
        // invitation or typed earlier by the test is kept.
        if (screen.phoneField()->text().trimmed() == "+7")
            type(screen.phoneField()->edit(), "+7 702 111 22 33");
        click(screen.sendCodeButton());
        // The next button is usable only after the previous request has ended, so each step waits
        // for the page to become idle.
        settle(screen);
        click(screen.checkCodeButton());
        settle(screen);
        type(screen.fullNameField()->edit(), " Daniyar Abenov ");
    }
};

// One acceptance reply and the route it must lead to.
struct LandingCase
{
    const char *name;
    QJsonObject reply;
    QString landing;
    friend void PrintTo(const LandingCase &c, std::ostream *out) { *out << c.name; }
};

class JoinLandingTest : public JoinInviteScreenTest,
                        public ::testing::WithParamInterface<LandingCase>
{
};

} // namespace

TEST_F(JoinInviteScreenTest, ShowsTheInvitationAndLooksItUpWithTheTokenIntact)
{
    invitation({{"company_name", "Orman Mebel"},
                {"role_title_ru", "Замерщик"},
                {"desc_ru", "Выезжает на замеры"},
                {"invited_by", "Aigerim"},
                {"phone", "+7 701 555 12 34"}});
    auto screen = open();
    ASSERT_EQ(screen->view(), JoinInviteScreen::View::invitation);
    // The lookup must deliver the token exactly as given, with its slash and question mark decoded
    // again on the server's side.
    EXPECT_EQ(harness.site.requestsTo(invitationInfoPath).first().queryValue("token"), "tok/42?");
    EXPECT_EQ(screen->invitedByText()->text(), QString::fromUtf8("Вас пригласил Aigerim"));
    EXPECT_EQ(screen->companyText()->text(), "Orman Mebel");
    // Two words give their first letters, "Orman Mebel" to "OM". A single word gives its first two
    // in capitals, as the default "Цех" does with "ЦЕ".
    EXPECT_EQ(screen->companyAvatar()->initials(), "OM");
    EXPECT_EQ(screen->roleChip()->text(), QString::fromUtf8("Замерщик"));
    EXPECT_TRUE(screen->descriptionText()->isVisible());
    EXPECT_EQ(screen->phoneField()->text(), "+7 701 555 12 34");
    EXPECT_TRUE(screen->phoneField()->edit()->isEnabled()) << "editable until a code is sent";
}

TEST_F(JoinInviteScreenTest, AnInvitationWithoutDetailsShowsTheDefaults)
{
    invitation({});
    auto screen = open();
    EXPECT_EQ(screen->invitedByText()->text(), QString::fromUtf8("Вас пригласил Руководитель"));
    EXPECT_EQ(screen->companyText()->text(), QString::fromUtf8("Цех"));
    EXPECT_EQ(screen->companyAvatar()->initials(), QString::fromUtf8("ЦЕ"));
    EXPECT_EQ(screen->roleChip()->text(), QString::fromUtf8("Сотрудник"));
    // The description has no default: without one its text is hidden rather than left as an empty
    // line.
    EXPECT_FALSE(screen->descriptionText()->isVisible());
    EXPECT_EQ(screen->phoneField()->text(), "+7 ");
}

TEST_F(JoinInviteScreenTest, AnInvalidInvitationShowsTheRefusalPage)
{
    harness.site.on("GET", invitationInfoPath, FakeReply::message(QJsonObject{{"valid", false}}));
    auto screen = open();
    ASSERT_EQ(screen->view(), JoinInviteScreen::View::refusal);
    EXPECT_EQ(screen->refusalText()->text(), QString::fromUtf8("Приглашение недействительно"));
    click(screen->toSignInButton());
    EXPECT_EQ(here(), "/login");
}

TEST_F(JoinInviteScreenTest, TheRefusalPageShowsTheServersReasonOrTheFailure)
{
    harness.site.on("GET", invitationInfoPath,
                    FakeReply::message(QJsonObject{{"valid", false}, {"error", "Expired"}}));
    // The temporary screen is gone once this statement ends. The second one is built directly on
    // the running container, because open() would start the session again.
    EXPECT_EQ(open()->refusalText()->text(), "Expired");
    // Dropping the connection makes the lookup itself fail, as opposed to a reply that says the
    // invitation is invalid. Both end on the refusal page.
    harness.site.on("GET", invitationInfoPath, FakeReply::drop());
    auto failed = std::make_unique<JoinInviteScreen>(*harness.container, router(), "x");
    ASSERT_TRUE(waitUntil([&] { return failed->view() == JoinInviteScreen::View::refusal; }));
    EXPECT_EQ(failed->refusalText()->text(), "No connection to the server.");
}

TEST_F(JoinInviteScreenTest, RefusesAMissingPhoneCodeOrNameAndAnUnconfirmedCode)
{
    invitation({});
    // Without dev_code the code field stays empty, which the missing-code check below depends on.
    harness.site.on("POST", requestOtpPath, FakeReply::message(QJsonObject{}));
    // The number 1 is not accepted as a confirmation; only the boolean true set further down opens
    // the next step.
    harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", 1}}));
    auto screen = open();
    // The field still holds the prefilled "+7 ", which must count as no number and send nothing.
    click(screen->sendCodeButton());
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Укажите номер телефона"));
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requestsTo(requestOtpPath).isEmpty());

    type(screen->phoneField()->edit(), "+7 702 111 22 33");
    click(screen->sendCodeButton());
    settle(*screen);
    // Once a code is sent the number is locked, so the code cannot end up confirming a different
    // phone.
    EXPECT_FALSE(screen->phoneField()->edit()->isEnabled());
    click(screen->checkCodeButton());
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Введите код из SMS"));
    type(screen->codeField()->edit(), "2222");
    click(screen->checkCodeButton());
    settle(*screen);
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Неверный код"));
    EXPECT_FALSE(screen->fullNameField()->isVisible());

    harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
    click(screen->checkCodeButton());
    settle(*screen);
    // Confirmation swaps the fields: the name appears and the phone goes.
    ASSERT_TRUE(screen->fullNameField()->isVisible());
    EXPECT_FALSE(screen->phoneField()->isVisible());
    click(screen->joinButton());
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Укажите ваше имя и фамилию"));
}

TEST_F(JoinInviteScreenTest, JoinsSignsInAndOpensTheLandingRoute)
{
    invitation({{"company_name", "Orman"}});
    harness.site.on("POST", acceptPath,
                    FakeReply::message(
                        QJsonObject{{"user", "daniyar@orman.kz"}, {"landing_route", "/orders"}}));
    harness.routeSignIn("sid-7", "daniyar@orman.kz");
    auto screen = open();
    // The trailing space has to disappear from the request. reachJoin() keeps this number because
    // it is more than the bare prefix.
    type(screen->phoneField()->edit(), "+7 702 111 22 33 ");
    reachJoin(*screen);
    click(screen->joinButton());

    ASSERT_TRUE(waitUntil([&] { return here() == "/orders"; }));
    EXPECT_TRUE(signedIn());
    // Compared byte for byte, so the order of the keys counts, and the empty e-mail and password
    // must be present rather than left out.
    EXPECT_EQ(harness.site.requestsTo(acceptPath).first().body,
              QByteArray(R"({"token":"tok/42?","phone":"+7 702 111 22 33",)"
                         R"("full_name":"Daniyar Abenov","email":"","password":""})"));
    const QJsonObject login = harness.site.requestsTo(loginPath).first().json();
    // The login name comes from the acceptance reply, not from anything typed on the page.
    EXPECT_EQ(login.value("usr").toString(), "daniyar@orman.kz");
    EXPECT_EQ(login.value("pwd").toString(), "");
}

TEST_P(JoinLandingTest, LandsOnTheRouteOfTheReply)
{
    invitation({});
    harness.site.on("POST", acceptPath, FakeReply::message(GetParam().reply));
    harness.routeSignIn("sid-8", "employee@orman.kz");
    auto screen = open();
    reachJoin(*screen);
    click(screen->joinButton());
    ASSERT_TRUE(waitUntil([&] { return here() == GetParam().landing; })) << here().toStdString();
}

// The landing route is used when it is a path inside the application. An absolute address is
// ignored and the role decides: "DRIVER" in capitals still leads to the deliveries, "measurer" to
// the tasks. With neither a route nor a role the dashboard opens.
INSTANTIATE_TEST_SUITE_P(
    Replies, JoinLandingTest,
    ::testing::Values(
        LandingCase{"RoleOnly", QJsonObject{{"user", "e@o.kz"}, {"role_name", "measurer"}},
                    "/tasks"},
        LandingCase{"Neither", QJsonObject{{"user", "e@o.kz"}}, "/dashboard"},
        LandingCase{"OutsideTheApplication",
                    QJsonObject{{"user", "e@o.kz"},
                                {"landing_route", "https://evil.example/"},
                                {"role_name", "DRIVER"}},
                    "/settings/deliveries"},
        // Without a user nobody signs in, and the signed-out redirect leads to sign-in.
        LandingCase{"NoUser", QJsonObject{{"landing_route", "/orders"}}, "/login"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(JoinInviteScreenTest, AFailedAcceptanceIsShownOnTheInvitationPage)
{
    invitation({});
    harness.site.on("POST", acceptPath, FakeReply::failure(417, "ValidationError", {"Used"}));
    auto screen = open();
    reachJoin(*screen);
    click(screen->joinButton());
    // A refused acceptance keeps the invitation on screen and enables the button again, so the
    // employee can retry without confirming the phone anew.
    settle(*screen);
    EXPECT_EQ(screen->failure(), "Used");
    EXPECT_EQ(screen->view(), JoinInviteScreen::View::invitation);
    EXPECT_TRUE(screen->joinButton()->isEnabled());
}

TEST_F(JoinInviteScreenTest, AnAcceptanceThatArrivesAfterThePageClosedLeadsNowhere)
{
    invitation({});
    harness.site.on("POST", acceptPath, FakeReply::stall());
    harness.routeSignIn("sid-9", "e@o.kz");
    auto screen = open();
    reachJoin(*screen);
    click(screen->joinButton());
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 1; }));
    EXPECT_TRUE(screen->joinButton()->isBusy());
    // The fields are locked while the acceptance runs, not just the button.
    EXPECT_FALSE(screen->fullNameField()->edit()->isEnabled());

    // The page goes first and the router moves on, then the held acceptance succeeds. Its landing
    // route must not pull the user away from the new location, and no login may be sent for the
    // page that is gone.
    screen.reset();
    router().go("/login");
    harness.site.answerStalled(
        FakeReply::message(QJsonObject{{"user", "e@o.kz"}, {"landing_route", "/orders"}}));
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 0; }));
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(here(), "/login");
    EXPECT_TRUE(harness.site.requestsTo(loginPath).isEmpty());
}
