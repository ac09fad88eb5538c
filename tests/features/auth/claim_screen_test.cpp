/*
 * Drives the page on which an owner claims a node, from typed fields to the claim request and the
 * sign-in that follows it. The tests set replies on the fake site, start the session, open the
 * page and submit, then compare the recorded requests, the banner text and the router's location.
 * Submission runs in stages: local checks first, then the claim, then a login with the same e-mail
 * and password. A failure at a later stage leaves the form filled in, so it can be sent again.
 * Parameterized cases cover how different refusals turn into text.
 */
#include "features/auth/presentation/claim_screen.h"

#include "auth_screen_fixture.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/segmented_choice.h"
#include "features/auth/presentation/failure_banner.h"
#include "features/auth/presentation/scroll_column.h"

#include "support/accessibility_events.h"
#include "support/qt_printers.h"
#include "support/requests_settled.h"

#include <QPushButton>

using namespace tavrik;
using namespace tavrik::test;

namespace {

class ClaimScreenTest : public AuthScreenTest
{
protected:
    // Pushing the route puts the router on the claim page, so that leaving it after the sign-in
    // can be observed. The screen itself is built here with the same address.
    std::unique_ptr<ClaimScreen> open(const QString &server)
    {
        router().push("/claim", server);
        return show(std::make_unique<ClaimScreen>(*harness.container, router(), server));
    }

    // Leaves the server and language as they are. The spaces around the company and e-mail and
    // inside the code are deliberate: the request must carry them cleaned, while the fields keep
    // them as typed.
    static void fill(ClaimScreen &screen, const QString &password = "s3cret pw")
    {
        type(screen.codeField()->edit(), "AbCd 1234 EfGh 5678");
        type(screen.companyField()->edit(), " Orman ");
        type(screen.ownerNameField()->edit(), "Aigerim Saparova");
        type(screen.ownerEmailField()->edit(), " owner@orman.kz ");
        type(screen.passwordField()->edit(), password);
        type(screen.confirmField()->edit(), password);
    }

    // Waits for the submission to end before reading the banner. The result of the wait is not
    // checked, so after a timeout the caller sees whatever the banner holds, possibly none.
    std::optional<QString> failure(ClaimScreen &screen)
    {
        waitUntil([&] { return !screen.isBusy(); });
        return screen.failureBanner()->text();
    }
};

// One refusal: the reply to the claim, the interface language and the text the banner must show.
// PrintTo makes a failing case print its name instead of its raw bytes.
struct RefusalTextCase
{
    const char *name;
    const char *language;
    FakeReply reply;
    QString text;
    friend void PrintTo(const RefusalTextCase &c, std::ostream *out) { *out << c.name; }
};

class ClaimRefusalTextTest : public ClaimScreenTest,
                             public ::testing::WithParamInterface<RefusalTextCase>
{
};

} // namespace

TEST_F(ClaimScreenTest, StartsWithTheGivenServerElseTheSessionsAddress)
{
    start();
    EXPECT_EQ(open("https://node.example.kz")->serverField()->text(), "https://node.example.kz");
    // An empty address means none was handed over, so the field falls back to the one the session
    // uses.
    EXPECT_EQ(open("")->serverField()->text(), harness.site.url());
    // The sign-in page hands on the address it probed, in the ASCII form it travels in.
    EXPECT_EQ(open("http://xn--80aesi2aj.test:8045")->serverField()->text(),
              QString::fromUtf8("http://таврик.test:8045"));
}

TEST_F(ClaimScreenTest, ClaimsTheNodeAndSignsTheOwnerIn)
{
    harness.site.on("POST", claimPath, FakeReply::message(QJsonObject{{"status", "ok"}}));
    harness.routeSignIn("sid-9", "owner@orman.kz");
    start();
    // The spaces around the address must not reach the network: the claim still has to arrive at
    // the fake site.
    auto screen = open(" " + harness.site.url() + " ");
    // The interface runs in English, so "kk" in the request can come only from this choice.
    click(screen->languageChoice()->button("kk"));
    fill(*screen, " s3cret pw ");
    // Enter in the last field submits just as the button does.
    QTest::keyClick(screen->confirmField()->edit(), Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return signedIn(); }));
    const QJsonObject body = harness.site.requestsTo(claimPath).first().json();
    // "AbCd 1234 EfGh 5678" loses its spaces but keeps its letter case. The password below is the
    // exception to the cleaning: it goes out with its outer spaces, in the claim and in the login
    // alike, since trimming just one of them would make the two differ.
    EXPECT_EQ(body.value("code").toString(), "AbCd1234EfGh5678");
    EXPECT_EQ(body.value("company").toString(), "Orman");
    EXPECT_EQ(body.value("owner_email").toString(), "owner@orman.kz");
    EXPECT_EQ(body.value("owner_password").toString(), " s3cret pw ");
    EXPECT_EQ(body.value("language").toString(), "kk");
    const QJsonObject login = harness.site.requestsTo(loginPath).first().json();
    EXPECT_EQ(login.value("usr").toString(), "owner@orman.kz");
    EXPECT_EQ(login.value("pwd").toString(), " s3cret pw ");
    EXPECT_EQ(here(), "/chat") << "the router leaves the claim page";
}

TEST_F(ClaimScreenTest, EveryFieldIsCheckedOnSubmitAndNothingIsSentUntilAllPass)
{
    start();
    auto screen = open("");
    // open("") fills in the session's address, so the field has to be emptied for its check to
    // fail.
    screen->serverField()->edit()->clear();
    // Three spaces count as blank in a password, although spaces around a real one are kept.
    type(screen->passwordField()->edit(), "   ");
    type(screen->confirmField()->edit(), "   ");
    click(screen->createButton());
    for (FormField *field : {screen->serverField(), screen->codeField(), screen->companyField(),
                             screen->ownerNameField(), screen->ownerEmailField(),
                             screen->passwordField(), screen->confirmField()})
        EXPECT_EQ(field->errorText(), "Required") << field->edit()->accessibleName().toStdString();

    // The second round leaves two faults: a space inside the host name, and a confirmation that
    // differs from "s3cret pw" only in the capital W, so the comparison must respect case.
    type(screen->serverField()->edit(), "http://exa mple");
    fill(*screen);
    type(screen->confirmField()->edit(), "s3cret pW");
    click(screen->createButton());
    EXPECT_EQ(screen->serverField()->errorText(), "That is not a valid address.");
    EXPECT_EQ(screen->confirmField()->errorText(), "Passwords do not match");
    // The code was refused as blank in the first round; submitting again must clear the error of a
    // field that now passes.
    EXPECT_FALSE(screen->codeField()->errorText());
    // Waiting first gives a request sent by mistake the time to show up; without it the empty list
    // would prove little.
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requests().isEmpty());
}

TEST_P(ClaimRefusalTextTest, ShowsTheRefusalInTheInterfaceLanguage)
{
    harness.site.on("POST", claimPath, GetParam().reply);
    start(GetParam().language);
    auto screen = open(harness.site.url());
    fill(*screen);
    click(screen->createButton());
    EXPECT_EQ(failure(*screen), GetParam().text);
    EXPECT_EQ(screen->codeField()->text(), "AbCd 1234 EfGh 5678") << "the form keeps its texts";
    EXPECT_TRUE(screen->createButton()->isEnabled());
}

// A refused code can arrive in two ways, as a status inside a successful reply or as a 403, and
// both lead to the same message. The 409 has its own text, a message from the server is shown as
// it is, and a 200 whose body is not JSON counts as a failure, not as a claim.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ClaimRefusalTextTest,
    ::testing::Values(
        RefusalTextCase{"AlreadyClaimed", "en", FakeReply::failure(409, "DuplicateEntryError"),
                        "This node is already claimed. Ask the owner for an invitation"},
        RefusalTextCase{"CodeRefused", "en",
                        FakeReply::message(QJsonObject{{"status", "code_refused"}}),
                        "Invalid code. It is shown in the node log at startup"},
        RefusalTextCase{
            "CodeRefusedInRussian", "ru", FakeReply::failure(403, "PermissionError"),
            QString::fromUtf8("Неверный код. Он показывается в журнале узла при запуске")},
        RefusalTextCase{"ServerMessage", "en",
                        FakeReply::failure(417, "ValidationError", {"Company exists"}),
                        "Company exists"},
        RefusalTextCase{"NotJson", "en", FakeReply::raw(200, "OK"), "Something went wrong."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClaimScreenTest, AFailedSignInAfterTheClaimIsShownAndSubmittingAgainClaimsAgain)
{
    harness.site.on("POST", claimPath, FakeReply::message(QJsonObject{{"status", "ok"}}));
    // The claim succeeds and only the login fails, so the node is already claimed when the page
    // reports the error.
    harness.site.on("POST", loginPath, FakeReply::failure(401, "AuthenticationError"));
    start();
    auto screen = open(harness.site.url());
    fill(*screen);
    click(screen->createButton());
    EXPECT_EQ(failure(*screen), "Incorrect email or password.");
    EXPECT_EQ(screen->ownerEmailField()->text(), " owner@orman.kz ");

    // Replaces the earlier reply, as a node that has an owner would now answer. The page does not
    // remember its first success: it sends the claim again, which gives two requests in all.
    harness.site.on("POST", claimPath, FakeReply::failure(409, "DuplicateEntryError"));
    click(screen->createButton());
    EXPECT_EQ(failure(*screen), "This node is already claimed. Ask the owner for an invitation");
    EXPECT_EQ(harness.site.requestsTo(claimPath).size(), 2);
}

TEST_F(ClaimScreenTest, BusyWhileTheClaimRunsAndAResultAfterClosingIsDropped)
{
    harness.site.on("POST", claimPath, FakeReply::stall());
    start();
    auto screen = open(harness.site.url());
    fill(*screen);
    click(screen->createButton());
    // The request has reached the site and is held there, so the page is busy for certain while
    // the next lines look at it.
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 1; }));
    EXPECT_TRUE(screen->createButton()->isBusy());
    EXPECT_FALSE(screen->createButton()->isEnabled());
    // Enter bypasses the disabled button, so the page has to ignore it by itself while it is busy.
    QTest::keyClick(screen->confirmField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_EQ(harness.site.requestsTo(claimPath).size(), 1);

    // The page is destroyed while its request is still open. The success that arrives afterwards
    // would normally start the sign-in; here no login may follow.
    screen.reset();
    harness.site.answerStalled(FakeReply::message(QJsonObject{{"status", "ok"}}));
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 0; }));
    ASSERT_TRUE(waitUntilSettled(harness.site));
    EXPECT_TRUE(harness.site.requestsTo(loginPath).isEmpty()) << "no sign-in for a closed page";
}

TEST_F(ClaimScreenTest, ARefusalBelowTheFoldIsBroughtIntoViewAndReadOut)
{
    harness.site.on("POST", claimPath, FakeReply::failure(409, "DuplicateEntryError"));
    start("ru");
    router().push("/claim", harness.site.url());
    // Built by hand rather than with open(), whose tall window could show the whole form and leave
    // nothing to scroll.
    ClaimScreen screen(*harness.container, router(), harness.site.url());
    screen.resize(1280, 800);
    screen.show();
    fill(screen);
    // Created after the form is filled and before it is submitted, so that the events examined
    // below belong to the refusal.
    const AccessibilityEvents told;
    // Sent from the foot of the form, where the focus has scrolled the page.
    QTest::keyClick(screen.confirmField()->edit(), Qt::Key_Return);

    const QString refusal =
        QString::fromUtf8("У этого узла уже есть владелец. Попросите у владельца приглашение");
    ASSERT_EQ(failure(screen), refusal);
    FailureBanner *banner = screen.failureBanner();
    QWidget *view = screen.findChild<ScrollColumn *>()->viewport();
    // Translates the banner into the viewport's coordinates and requires all of it to fit, not
    // just an edge.
    const auto inView = [&] {
        return view->rect().contains(QRect(banner->mapTo(view, QPoint(0, 0)), banner->size()));
    };
    // Layout and scrolling may finish after the page stops being busy, so this polls. The height
    // conditions keep a banner that has not reached its full size from passing as visible.
    EXPECT_TRUE(waitUntil([&] {
        return banner->height() == banner->sizeHint().height() && banner->height() > 16 && inView();
    })) << "the banner stands below the view";
    const auto named = told.ofType(QAccessible::NameChanged);
    // The widget check has to come before the cast, because an accessibility event can concern an
    // object that is not a widget.
    EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const AccessibilityEvents::Event &e) {
        return e.object->isWidgetType() &&
               static_cast<const QWidget *>(e.object)->accessibleName() == refusal;
    })) << "the refusal is read out";
}
