/*
 * Runs the registration page through its steps against a fake site: phone and code (1), the
 * owner's profile (2), the company (3) and the finished page (4), with the invitation mode beside
 * them. Tests script the server's replies, act by clicks or by keys, and compare the step, the
 * failure text, the route and the recorded requests. Replies arrive asynchronously, so settle() or
 * waitUntil() comes between sending something and checking its effect. The later tests are about
 * the keyboard: where the focus lands, what Enter does and what a second quick press must not do.
 */
#include "features/auth/presentation/register_screen.h"

#include "auth_screen_fixture.h"
#include "core/config/pilot_access_code.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/segmented_choice.h"
#include "core/design/controls/text_block.h"
#include "core/design/layout/focus_place.h"
#include "features/auth/presentation/initials_avatar.h"

#include "support/double_click_interval.h"
#include "support/qt_printers.h"
#include "support/stepped_clock.h"

#include <QApplication>
#include <QPushButton>

namespace tavrik::test::register_screen_test {

// The password expected in the requests when the user leaves the password blank.
const QString pilotCode = "Pilot-Code-0001#";

class RegisterScreenTest : public AuthScreenTest
{
protected:
    std::unique_ptr<RegisterScreen> open()
    {
        std::vector<Override> overrides;
        overrides.push_back(pilotAccessCodeProvider.overrideWithValue(pilotCode));
        // The override goes in before the page is built from the container. The texts the tests
        // compare are Russian, hence the language.
        start("ru", std::move(overrides));
        // The page is built by hand below, so the router is told its route here; tests compare
        // here() with it and with where the page leads next.
        router().push("/register");
        auto screen = show(std::make_unique<RegisterScreen>(*harness.container, router()));
        // The keyboard's keys go to the active window.
        QApplication::setActiveWindow(screen.get());
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot stand in
        // a function that returns the screen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return screen;
    }

    static void settle(RegisterScreen &screen)
    {
        // The result is not looked at: a page that stays busy shows in the expectations that
        // follow. A press refused on the spot leaves nothing to wait for.
        waitUntil([&] { return !screen.isBusy(); });
    }

    // What the keyboard reaches: the control with the focus in the page's window.
    static QWidget *focused(RegisterScreen &screen) { return screen.window()->focusWidget(); }
    // A key pressed where the focus is, and what it started settled.
    static void press(RegisterScreen &screen, Qt::Key key)
    {
        // The focus is looked up before the key goes out; the key itself may move it to another
        // control.
        QTest::keyClick(focused(screen), key);
        settle(screen);
    }
    static QPushButton *shownButton(RegisterScreen &screen, const QString &text)
    {
        // findChildren() also returns hidden buttons, so the text alone is not enough to pick the
        // one the user sees. When none fits, the failure is recorded and null returned.
        for (QPushButton *button : screen.findChildren<QPushButton *>())
            if (button->isVisible() && button->text() == text)
                return button;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }

    // Phone confirmed with the code the server hands back in development.
    void confirmPhone(RegisterScreen &screen)
    {
        harness.site.on(
            "POST", requestOtpPath,
            FakeReply::message(QJsonObject{{"session_id", "sms-1"}, {"dev_code", "4321"}}));
        harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
        // Only the phone is typed: the "dev_code" in the reply fills the code field, so the check
        // button can be clicked straight after the code is sent.
        type(screen.phoneField()->edit(), "+7 701 555 12 34");
        click(screen.sendCodeButton());
        settle(screen);
        click(screen.checkCodeButton());
        settle(screen);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(screen.step(), 2);
    }

    // Ends on step 3 with the company typed but nothing registered yet. The name and the company
    // carry outer spaces, so tests can see that they are trimmed before they are sent.
    void reachCompanyStep(RegisterScreen &screen, const QString &email, const QString &password)
    {
        confirmPhone(screen);
        type(screen.ownerNameField()->edit(), " Aigerim Saparova ");
        // An empty argument leaves the field untouched, while a password of spaces is not empty
        // and does get typed.
        if (!email.isEmpty())
            type(screen.emailField()->edit(), email);
        if (!password.isEmpty())
            type(screen.passwordField()->edit(), password);
        click(screen.nextButton());
        ASSERT_EQ(screen.step(), 3);
        type(screen.companyField()->edit(), " Orman Mebel ");
    }
};

TEST_F(RegisterScreenTest, TheDevelopmentCodeFillsTheCodeFieldAndConfirmingMovesOn)
{
    harness.site.on("POST", requestOtpPath,
                    FakeReply::message(QJsonObject{{"session_id", "sms-1"}, {"dev_code", "4321"}}));
    harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
    auto screen = open();
    // The trailing space must not reach the server: both requests below are expected without it.
    type(screen->phoneField()->edit(), "+7 701 555 12 34 ");
    click(screen->sendCodeButton());
    settle(*screen);
    EXPECT_EQ(screen->codeField()->text(), "4321");
    EXPECT_FALSE(screen->phoneField()->edit()->isEnabled()) << "the number is fixed once sent";
    EXPECT_FALSE(screen->sendCodeButton()->isVisible());
    // The phone field is disabled by now, so the second request has to reuse the number of the
    // first.
    click(screen->resendButton());
    settle(*screen);
    EXPECT_EQ(harness.site.requestsTo(requestOtpPath).size(), 2) << "sent again";
    for (const RecordedRequest &request : harness.site.requestsTo(requestOtpPath))
        EXPECT_EQ(request.json().value("phone").toString(), "+7 701 555 12 34");

    click(screen->checkCodeButton());
    settle(*screen);
    EXPECT_EQ(screen->step(), 2);
    // The check joins three sources: the code from its field, the number as it was sent, and the
    // session id from the reply to the send request.
    const QJsonObject verify = harness.site.requestsTo(verifyOtpPath).first().json();
    EXPECT_EQ(verify.value("code").toString(), "4321");
    EXPECT_EQ(verify.value("phone").toString(), "+7 701 555 12 34");
    EXPECT_EQ(verify.value("session_id").toString(), "sms-1");
}

TEST_F(RegisterScreenTest, RefusesWhatIsMissingOrUnconfirmed)
{
    auto screen = open();
    // A bare prefix counts as no number, even with spaces around it. The page refuses it before
    // sending anything, so there is nothing to settle before the failure is read.
    screen->phoneField()->edit()->setText(" +7 ");
    click(screen->sendCodeButton());
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Укажите номер телефона (+7)"));

    // This reply has neither a session id nor a development code, so the code field stays empty
    // for the first check.
    harness.site.on("POST", requestOtpPath, FakeReply::message(QJsonObject{}));
    // The text "true" is not JSON true, so a check that reaches the server must still end as a
    // wrong code.
    harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", "true"}}));
    type(screen->phoneField()->edit(), "+7 701 000 00 00");
    click(screen->sendCodeButton());
    settle(*screen);
    EXPECT_FALSE(screen->failure()) << "a new attempt clears the failure";
    click(screen->checkCodeButton());
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Введите код из SMS"));
    type(screen->codeField()->edit(), "1234567");
    EXPECT_EQ(screen->codeField()->text(), "123456") << "six characters at most";
    click(screen->checkCodeButton());
    settle(*screen);
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Неверный код подтверждения"));
    EXPECT_EQ(screen->step(), 1);
    // The key is sent with an empty text rather than left out; a missing key would give an
    // undefined value, which is not equal to this one.
    EXPECT_EQ(harness.site.requestsTo(verifyOtpPath).first().json().value("session_id"),
              QJsonValue(""))
        << "no session id was given";

    // When the request itself fails, the page shows the server's own message instead of the
    // wrong-code text.
    harness.site.on("POST", verifyOtpPath, FakeReply::failure(417, "ValidationError", {"Expired"}));
    click(screen->checkCodeButton());
    settle(*screen);
    EXPECT_EQ(screen->failure(), "Expired");
}

TEST_F(RegisterScreenTest, ABlankPasswordRegistersAndSignsInWithThePilotAccessCode)
{
    harness.site.on("POST", registerPath,
                    FakeReply::message(QJsonObject{{"status", "ok"}, {"email", "owner@orman.kz"}}));
    harness.routeSignIn("sid-5", "owner@orman.kz");
    auto screen = open();
    // Three spaces are typed as the password; they count as blank, so the pilot access code is
    // used instead.
    reachCompanyStep(*screen, {}, "   ");
    // Two words give their first letters: " Orman Mebel " becomes "OM".
    EXPECT_EQ(screen->previewAvatar()->initials(), QString::fromUtf8("OM"));
    click(screen->createButton());

    // Registration is followed by a sign-in request, so the test waits for the session itself
    // rather than for an idle page.
    ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    const QJsonObject body = harness.site.requestsTo(registerPath).first().json();
    EXPECT_EQ(body.value("company_name").toString(), "Orman Mebel");
    EXPECT_EQ(body.value("owner_name").toString(), "Aigerim Saparova");
    // No e-mail was typed, so an empty text goes out, and the sign-in below can only take its user
    // from the reply.
    EXPECT_EQ(body.value("email").toString(), "");
    EXPECT_EQ(body.value("password").toString(), pilotCode);
    EXPECT_EQ(body.value("phone").toString(), "+7 701 555 12 34");
    const QJsonObject login = harness.site.requestsTo(loginPath).first().json();
    EXPECT_EQ(login.value("usr").toString(), "owner@orman.kz") << "the reply's e-mail";
    EXPECT_EQ(login.value("pwd").toString(), pilotCode);
    EXPECT_EQ(here(), "/chat");
}

TEST_F(RegisterScreenTest, WithoutAnyEmailTheCompanyIsCreatedWithoutSigningIn)
{
    // Neither the user nor this reply gives an e-mail, so there is no user name to sign in with,
    // and the page ends on step 4 instead of opening the chat.
    harness.site.on("POST", registerPath, FakeReply::message(QJsonObject{{"status", "ok"}}));
    auto screen = open();
    reachCompanyStep(*screen, {}, " own pass ");
    click(screen->createButton());
    settle(*screen);

    EXPECT_EQ(screen->step(), 4);
    EXPECT_EQ(screen->doneTitle()->text(), QString::fromUtf8("Компания «Orman Mebel» создана!"));
    EXPECT_FALSE(screen->modeChoice()->isVisible());
    // Unlike a password of spaces only, this one has text in it, so its outer spaces are kept and
    // the pilot code is not used.
    EXPECT_EQ(harness.site.requestsTo(registerPath).first().json().value("password"),
              QJsonValue(" own pass "))
        << "a password goes as typed";
    EXPECT_TRUE(harness.site.requestsTo(loginPath).isEmpty());
}

TEST_F(RegisterScreenTest, ARefusedRegistrationStaysOnTheCompanyStep)
{
    // The refusal comes as a status inside an ordinary reply, not as an HTTP error, and its
    // message has to reach the user all the same.
    harness.site.on(
        "POST", registerPath,
        FakeReply::message(QJsonObject{{"status", "error"}, {"message", "Phone taken"}}));
    auto screen = open();
    reachCompanyStep(*screen, "owner@orman.kz", {});
    click(screen->createButton());
    settle(*screen);
    EXPECT_EQ(screen->failure(), "Phone taken");
    EXPECT_EQ(screen->step(), 3);

    // The page stayed on step 3 with its texts, so the same button can try again. This time the
    // status is "ok" but the e-mail is a number.
    harness.site.on("POST", registerPath,
                    FakeReply::message(QJsonObject{{"status", "ok"}, {"email", 7}}));
    click(screen->createButton());
    settle(*screen);
    EXPECT_EQ(screen->step(), 3) << "an e-mail that is not a text fails the step";
    EXPECT_TRUE(screen->failure().has_value());
    // The user did type an e-mail, yet the malformed reply must stop the flow before any sign-in.
    EXPECT_TRUE(harness.site.requestsTo(loginPath).isEmpty());
}

TEST_F(RegisterScreenTest, StepsNeedTheirTextsAndKeepEverythingTyped)
{
    auto screen = open();
    confirmPhone(*screen);
    // The name is still empty, so the page must refuse to leave step 2.
    click(screen->nextButton());
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Укажите ваше имя"));
    EXPECT_EQ(screen->step(), 2);
    type(screen->ownerNameField()->edit(), "Aigerim");
    click(screen->nextButton());
    EXPECT_FALSE(screen->failure());
    click(screen->createButton());
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Укажите название цеха"));
    // With no company typed the preview shows "TR" rather than an empty avatar.
    EXPECT_EQ(screen->previewAvatar()->initials(), "TR");

    // Switching to the invitation at step 3 and back keeps the step and the texts.
    click(screen->modeChoice()->button("1"));
    EXPECT_FALSE(screen->failure()) << "choosing a mode clears the failure";
    EXPECT_TRUE(screen->invitationField()->isVisible());
    EXPECT_FALSE(screen->companyField()->isVisible());
    click(screen->modeChoice()->button("0"));
    EXPECT_EQ(screen->step(), 3);
    EXPECT_EQ(screen->ownerNameField()->text(), "Aigerim");
    type(screen->companyField()->edit(), "Tavrik");
    // A single word gives its first two letters: "Tavrik" becomes "TA", where two words would give
    // one letter each.
    EXPECT_EQ(screen->previewAvatar()->initials(), "TA");
}

TEST_F(RegisterScreenTest, AnInvitationLinkOpensTheJoiningPageOfItsToken)
{
    harness.site.on("GET", invitationInfoPath, FakeReply::stall());
    auto screen = open();
    click(screen->modeChoice()->button("1"));
    click(screen->openInvitationButton());
    EXPECT_EQ(here(), "/register") << "an empty text does nothing";
    // Only the last path segment is the token: the outer spaces, the query "?src=wa" and the
    // fragment "#top" must not end up in the route.
    type(screen->invitationField()->edit(), " https://erp.tavrik.kz/join/tok-42?src=wa#top ");
    click(screen->openInvitationButton());
    EXPECT_EQ(here(), "/join/tok-42");
}

TEST_F(RegisterScreenTest, TheFooterLeadsToSignInInTheInterfaceLanguage)
{
    auto screen = open();
    // Kept in a named list, because begin(), end() and the iterator that is found must all belong
    // to the same list.
    auto buttons = screen->findChildren<QPushButton *>();
    const auto footer = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *b) {
        return b->text() == QString::fromUtf8("Войти");
    });
    // Stops the test before an end iterator could be dereferenced.
    ASSERT_NE(footer, buttons.end());
    click(*footer);
    EXPECT_EQ(here(), "/login");
}

// Every Tab stop that takes the keyboard focus, in order.
class FocusTrail
{
public:
    FocusTrail()
    {
        // m_context is the receiver, so the connection ends with this object and the lambda never
        // runs with a dead "this".
        QObject::connect(qApp, &QApplication::focusChanged, &m_context,
                         [this](QWidget *, QWidget *now) {
                             // The new widget is null when the focus leaves the application's
                             // windows; widgets that are not Tab stops are left out as well.
                             if (now && FocusPlace::isTabStop(now))
                                 stops.append(now);
                         });
    }

    QList<QWidget *> stops;

private:
    // Declared after stops, so it is destroyed first: the connection is gone before the list it
    // appends to.
    QObject m_context;
};

// Each step opens with the focus on its first control; on the way no other control takes it (the
// footer's link, say, whose Enter would leave the page and the confirmed phone with it).
TEST_F(RegisterScreenTest, EachStepOpensWithTheFocusOnItsFirstControl)
{
    DesktopInput::install(); // as the application does: Enter presses a focused button
    harness.site.on("POST", requestOtpPath,
                    FakeReply::message(QJsonObject{{"session_id", "sms-1"}, {"dev_code", "4321"}}));
    harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
    // The reply has no e-mail and none is typed below, so registering ends on step 4 without a
    // sign-in and the page stays open for the last focus check.
    harness.site.on("POST", registerPath, FakeReply::message(QJsonObject{{"status", "ok"}}));
    auto screen = open();
    EXPECT_EQ(focused(*screen), screen->phoneField()->edit()) << "the page opens on the phone";
    typeInto(focused(*screen), "701 555 12 34");
    click(screen->sendCodeButton());
    settle(*screen);

    FocusTrail trail;
    // The control the user reached, a key pressed there, and what takes the focus after it.
    const auto keyOn = [&](QWidget *control, Qt::Key key) {
        control->setFocus();
        // setFocus() is noted by the trail too, so the list is cleared after it; what remains was
        // caused by the key alone.
        trail.stops.clear();
        QTest::keyClick(control, key);
        // The focus may move only when the server's reply arrives, so the trail is read after the
        // page has settled.
        settle(*screen);
        return trail.stops;
    };
    using Stops = QList<QWidget *>;
    QWidget *const name = screen->ownerNameField()->edit();
    QWidget *const company = screen->companyField()->edit();
    // The whole list is compared, so a control that held the focus for a moment in between fails
    // the check even if the name field gets it in the end.
    EXPECT_EQ(keyOn(screen->checkCodeButton(), Qt::Key_Return), Stops{name});
    type(screen->ownerNameField()->edit(), "Aigerim");
    EXPECT_EQ(keyOn(shownButton(*screen, QString::fromUtf8("Далее")), Qt::Key_Return),
              Stops{company});
    EXPECT_EQ(keyOn(shownButton(*screen, QString::fromUtf8("Назад")), Qt::Key_Return), Stops{name});
    // Going back to step 1 lands on the code field, since the disabled phone field cannot take the
    // focus. Space is used here to show that it presses the button as Enter does.
    EXPECT_EQ(keyOn(shownButton(*screen, QString::fromUtf8("Назад")), Qt::Key_Space),
              Stops{screen->codeField()->edit()})
        << "the phone is fixed once the code is sent";
    // From here Enter is pressed in the text fields themselves: it confirms the code, moves on
    // from the profile and registers the company, with the same landing places as the buttons.
    EXPECT_EQ(keyOn(screen->codeField()->edit(), Qt::Key_Return), Stops{name});
    EXPECT_EQ(keyOn(name, Qt::Key_Return), Stops{company});
    type(screen->companyField()->edit(), "Orman");
    EXPECT_EQ(keyOn(company, Qt::Key_Return),
              Stops{shownButton(*screen, QString::fromUtf8("Пригласить сотрудников (WhatsApp)"))});
    EXPECT_EQ(screen->step(), 4);
}

TEST_F(RegisterScreenTest, EnterInAnyProfileFieldPressesNext)
{
    auto screen = open();
    confirmPhone(*screen);
    // The name is empty, so Enter in the password field must meet the same refusal as a click on
    // the next button.
    QTest::keyClick(screen->passwordField()->edit(), Qt::Key_Return);
    EXPECT_EQ(screen->failure(), QString::fromUtf8("Укажите ваше имя")) << "under its own rule";
    EXPECT_EQ(screen->step(), 2);
    type(screen->ownerNameField()->edit(), "Aigerim");
    const std::pair<FormField *, const char *> fields[] = {{screen->ownerNameField(), "name"},
                                                           {screen->emailField(), "e-mail"},
                                                           {screen->passwordField(), "password"}};
    // Each pass ends with the back button, so the next field starts from step 2 again; the name
    // typed above stays and lets every pass go through.
    for (const auto &[field, what] : fields) {
        // Adds the field's name to failure messages, as all passes share the same lines.
        SCOPED_TRACE(what);
        QTest::keyClick(field->edit(), Qt::Key_Return);
        EXPECT_EQ(screen->step(), 3);
        EXPECT_FALSE(screen->failure());
        click(shownButton(*screen, QString::fromUtf8("Назад")));
    }
}

// A key pressed twice within the double-click interval is one press, also when the first moved the
// page on and the second comes to the field that took the focus: it sends nothing of its own.
TEST_F(RegisterScreenTest, EnterPressedTwiceIsOnePress)
{
    // The interval is set here and the clock moved by hand, so whether two presses count as one
    // does not depend on how fast the test runs.
    DoubleClickInterval interval(400);
    SteppedClock clock;
    DesktopInput::install(); // as the application does: the last press is noted
    harness.site.on("POST", requestOtpPath,
                    FakeReply::message(QJsonObject{{"session_id", "sms-1"}, {"dev_code", "4321"}}));
    harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
    // A refused registration stays on step 3, so the second Enter meets a page that could still
    // send; an accepted one would hide a second request.
    harness.site.on(
        "POST", registerPath,
        FakeReply::message(QJsonObject{{"status", "error"}, {"message", "Phone taken"}}));
    auto screen = open();
    const auto enterTwice = [&] {
        // Only the first press of a pair comes after the interval. Without this step it would
        // itself count as a repeat of the previous pair's last press.
        clock.passDoubleClickInterval();
        press(*screen, Qt::Key_Return);
        press(*screen, Qt::Key_Return);
    };
    typeInto(focused(*screen), "701 555 12 34");
    // The first Enter sends the number, and the development code fills the code field. The second
    // arrives there with a complete code and would check it if it counted.
    enterTwice();
    EXPECT_EQ(harness.site.requestsTo(requestOtpPath).size(), 1);
    EXPECT_TRUE(harness.site.requestsTo(verifyOtpPath).isEmpty()) << "the code is not checked";
    enterTwice();
    EXPECT_EQ(harness.site.requestsTo(verifyOtpPath).size(), 1);
    EXPECT_EQ(screen->step(), 2);
    EXPECT_FALSE(screen->failure()) << "the empty name is not taken on";
    typeInto(focused(*screen), "Aigerim");
    // The first Enter opens step 3 and moves the focus to the empty company field; the second must
    // not press its button and raise the missing-name failure.
    enterTwice();
    EXPECT_EQ(screen->step(), 3);
    EXPECT_FALSE(screen->failure()) << "the empty company is not taken on";
    typeInto(focused(*screen), "Orman");
    // The page has settled with the refusal before the second Enter comes, so only the
    // double-press rule keeps the count at 1.
    enterTwice();
    EXPECT_EQ(harness.site.requestsTo(registerPath).size(), 1);
    EXPECT_EQ(screen->failure(), "Phone taken");

    // Once the interval has passed the same key on the same field counts again, so the count goes
    // from 1 to 2.
    clock.passDoubleClickInterval();
    press(*screen, Qt::Key_Return);
    EXPECT_EQ(harness.site.requestsTo(registerPath).size(), 2)
        << "a later Enter is a press of its own";
}

TEST_F(RegisterScreenTest, ACompanyIsRegisteredByTheKeyboardAlone)
{
    harness.site.on("POST", requestOtpPath,
                    FakeReply::message(QJsonObject{{"session_id", "sms-1"}, {"dev_code", "4321"}}));
    harness.site.on("POST", verifyOtpPath, FakeReply::message(QJsonObject{{"verified", true}}));
    harness.site.on("POST", registerPath,
                    FakeReply::message(QJsonObject{{"status", "ok"}, {"email", "owner@orman.kz"}}));
    harness.routeSignIn("sid-5", "owner@orman.kz");
    auto screen = open();
    // The focused control is looked up on every call, so each text goes where the page itself put
    // the focus. The test never clicks or sets the focus.
    const auto keys = [&](const QString &text) { typeInto(focused(*screen), text); };
    // Typed without the country prefix; the registration below is expected to carry "+7 701 555 12
    // 34".
    keys("701 555 12 34");
    press(*screen, Qt::Key_Return);
    press(*screen, Qt::Key_Return); // the code the server handed back
    keys(QString::fromUtf8("Айгерим Сапарова"));
    // Tab goes from the name to the e-mail and then to the password, and Enter there moves on to
    // the company without a stop at the button.
    press(*screen, Qt::Key_Tab);
    keys("owner@orman.kz");
    press(*screen, Qt::Key_Tab);
    keys("secret1");
    press(*screen, Qt::Key_Return);
    keys(QString::fromUtf8("Мебельный цех «Орман»"));
    press(*screen, Qt::Key_Return);

    // Stops here if no sign-in happens, since the checks below describe a finished registration.
    ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    const QJsonObject body = harness.site.requestsTo(registerPath).value(0).json();
    EXPECT_EQ(body.value("phone").toString(), "+7 701 555 12 34");
    EXPECT_EQ(body.value("owner_name").toString(), QString::fromUtf8("Айгерим Сапарова"));
    EXPECT_EQ(body.value("email").toString(), "owner@orman.kz");
    EXPECT_EQ(body.value("password").toString(), "secret1");
    EXPECT_EQ(body.value("company_name").toString(), QString::fromUtf8("Мебельный цех «Орман»"));
    // The company was created and the user signed in, so the router has left the registration
    // page.
    EXPECT_EQ(here(), "/chat");
}

} // namespace tavrik::test::register_screen_test
