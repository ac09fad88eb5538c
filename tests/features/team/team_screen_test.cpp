/*
 * Works the team screen over the scripted site the way a user does, with clicks, keys and typed
 * text, then checks what is shown, what was posted and where the focus stands. A test routes the
 * staff replies, overrides the ones it cares about, calls start() and only then builds the screen
 * on the harness's container. Replies arrive through the event loop, so results are awaited with
 * waitUntil and not read at once. A stalled reply holds a request open so the state in between can
 * be examined, and several tests let the site settle before counting requests. Many tests end a
 * step with a layout check under a picture name.
 */
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/card_menu.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/overlays/request_dialog.h"
#include "core/design/states/error_view.h"
#include "features/team/presentation/access_dialog.h"
#include "features/team/presentation/change_position_dialog.h"
#include "features/team/presentation/forbidden_notice_banner.h"
#include "features/team/presentation/invite_employee_dialog.h"
#include "features/team/presentation/invite_success_dialog.h"
#include "features/team/presentation/member_card_list.h"
#include "features/team/presentation/position_field.h"
#include "features/team/presentation/team_content.h"
#include "features/team/presentation/team_member_card.h"
#include "features/team/presentation/team_screen.h"
#include "support/layout_faults.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "team_site_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tavrik {
namespace {

using test::FakeReply;

// Adds to the site fixture the screen under test and the helpers that find cards, dialogs and the
// message bar in it. The helpers read the screen pointer unchecked, so a test has to create the
// screen before using them.
class TeamScreenTest : public test::TeamSiteTest
{
protected:
    // Built on the container held by the base fixture. As a member of the derived class it is
    // destroyed before the base's members, so the container outlives the screen.
    std::unique_ptr<TeamScreen> screen;

    // Builds and shows the screen, then waits until the staff list has arrived and its content
    // exists. Replies must be routed and start() called beforehand. A test whose list is meant to
    // fail cannot use this, since the content would not come; it builds the screen itself.
    TeamScreen &show(QSize size = {720, 800})
    {
        screen = std::make_unique<TeamScreen>(*harness.container);
        screen->resize(size);
        screen->show();
        EXPECT_TRUE(test::waitUntil([&] { return screen->content() != nullptr; }));
        test::drainEvents();
        return *screen;
    }

    // The owner and 151 members in a window lower than their list, made the active window.
    void showLongTeam()
    {
        QJsonArray members{member("owner@tavrik.kz", "Aidar Owner", "owner", true, true)};
        for (int i = 1; i < 152; ++i)
            members.append(member(QStringLiteral("m%1@tavrik.kz").arg(i, 3, 10, QLatin1Char('0')),
                                  QStringLiteral("Member %1").arg(i), "cutter", true));
        routeStaff(members);
        start();
        show({720, 600});
        // Focus and Tab work only in the active window, and the tests that use this helper depend
        // on both.
        QApplication::setActiveWindow(screen.get());
    }

    // Finds a card by its object name, "memberCard:" followed by the address as the site spells
    // it. Gives null when there is no such card, and looks again at each call, so a card drawn
    // anew after a reread is found.
    TeamMemberCard *card(const QString &email) const
    {
        return screen->findChild<TeamMemberCard *>(QStringLiteral("memberCard:") + email);
    }

    // Waits for a visible child of the given type. The outcome of the wait is dropped: after a
    // time-out the result may be null, or a dialog that exists but is hidden, so callers check the
    // pointer. Asking for a base type finds the dialogs derived from it as well.
    template<typename Dialog> Dialog *waitForDialog() const
    {
        Dialog *found = nullptr;
        test::waitUntil([&] {
            found = screen->findChild<Dialog *>();
            return found && found->isVisible();
        });
        return found;
    }

    // Opens the card's menu with the mouse and picks an entry.
    void chooseFromMenu(const QString &email, const QString &entry)
    {
        // The ASSERTs in this helper leave only the helper and not the test. A test that goes on
        // after a failure here is stopped by its own check that the dialog appeared.
        TeamMemberCard *memberCard = card(email);
        ASSERT_TRUE(memberCard && memberCard->control());
        QTest::mouseClick(memberCard->control(), Qt::LeftButton);
        auto *menu = waitForDialog<CardMenu>();
        ASSERT_TRUE(menu);
        // Entries are found by their id and not by their label, for example "cardMenu:deactivate",
        // so the helper works in each interface language.
        auto *item = menu->findChild<QWidget *>(QStringLiteral("cardMenu:") + entry);
        ASSERT_TRUE(item);
        QTest::mouseClick(item, Qt::LeftButton);
    }

    // Gives an empty text when no bar is shown, so it can be polled inside waitUntil before the
    // message appears.
    QString snack() const
    {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar ? bar->message() : QString();
    }

    QStringList notLookedAt; // the texts a test made too long to fit whole

    // Checks the layout of the screen, or of the given dialog over it, under the name "team-" plus
    // the one passed in. Texts listed in notLookedAt are passed along as exceptions.
    void expectLaidOut(const QString &name, QWidget *dialog = nullptr) const
    {
        test::expectLaidOut(*screen, "team-" + name, dialog, notLookedAt);
    }
};

TEST_F(TeamScreenTest, TheOwnerManagesEveryCardButTheOwnEvenInAnotherLetterCase)
{
    routeStaff(company());
    start(QStringLiteral(" Owner@Tavrik.KZ"));
    show();
    EXPECT_TRUE(screen->findChild<IconButton *>(QStringLiteral("teamInvite")));
    EXPECT_FALSE(screen->findChild<ForbiddenNoticeBanner *>());
    TeamContent *content = screen->content();
    ASSERT_TRUE(content->activeList() && content->revokedList());
    // The staff list is split by access: owner and cutter are active, the installer is revoked.
    EXPECT_EQ(content->activeList()->count(), 2);
    EXPECT_EQ(content->revokedList()->count(), 1);
    EXPECT_EQ(card("owner@tavrik.kz")->control(), nullptr);
    // The control depends on the member's state: an active member gets a menu with several
    // actions, a revoked one a single restore button.
    EXPECT_EQ(card("cutter@tavrik.kz")->control()->objectName(), "memberMenu");
    EXPECT_EQ(card("inst@tavrik.kz")->control()->objectName(), "memberRestore");
    // The owner's chip is red, a revoked member's neutral with the position as a third line.
    EXPECT_EQ(card("owner@tavrik.kz")->findChild<StatusChip *>()->intent(), StatusIntent::danger);
    auto *revoked = card("inst@tavrik.kz");
    EXPECT_EQ(revoked->findChild<StatusChip *>()->label(), "Access Revoked");
    EXPECT_EQ(revoked->findChild<StatusChip *>()->intent(), StatusIntent::neutral);
    EXPECT_EQ(revoked->findChild<TextBlock *>(QStringLiteral("memberPosition"))->text(),
              "Installer");
    expectLaidOut("owner-light-wide");
}

TEST_F(TeamScreenTest, AUserWhoMayNotManageSeesTheNoticeAndNoControls)
{
    routeStaff(company(), false);
    start(QStringLiteral("cutter@tavrik.kz"));
    show({700, 700});
    // The list can be on screen before the answer about the right is, so the notice is awaited.
    // Checking the missing controls before that would prove nothing, as they are also missing
    // while the right is unknown.
    ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<ForbiddenNoticeBanner *>(); }));
    EXPECT_FALSE(screen->findChild<IconButton *>(QStringLiteral("teamInvite")));
    // Covers three kinds of card: the owner's, the user's own and a revoked one.
    for (const char *email : {"owner@tavrik.kz", "cutter@tavrik.kz", "inst@tavrik.kz"})
        EXPECT_EQ(card(QString::fromUtf8(email))->control(), nullptr) << email;
    expectLaidOut("member-light-narrow");
}

TEST_F(TeamScreenTest, WhileTheRightIsUnknownNeitherNoticeNorControlsShow)
{
    routeStaff(company());
    // Registered after routeStaff so that it replaces the answer given there; the request then
    // stays open until the test answers it.
    harness.site.on("GET", staff + "staff.can_invite", FakeReply::stall());
    start();
    show();
    EXPECT_FALSE(screen->findChild<ForbiddenNoticeBanner *>());
    EXPECT_FALSE(screen->findChild<IconButton *>(QStringLiteral("teamInvite")));
    EXPECT_EQ(card("cutter@tavrik.kz")->control(), nullptr);
    // The right is asked apart from the list: answered once its request has arrived.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    harness.site.answerStalled(FakeReply::message(true));
    // The card is looked up again at each poll and tested for null first, since the answer may
    // cause the cards to be drawn anew.
    EXPECT_TRUE(test::waitUntil(
        [&] { return card("cutter@tavrik.kz") && card("cutter@tavrik.kz")->control(); }));
}

// One staff list for the pure check: the name is printed when it fails, the rows are parsed as
// they would come from the site, and alone is the expected verdict.
struct AloneCase
{
    const char *name;
    QJsonArray members;
    bool alone;
};

TEST_F(TeamScreenTest, TheOwnerAloneIsInvitedToInvite)
{
    const QJsonObject owner = member("owner@tavrik.kz", "Aidar Owner", "owner", true, true);
    // Alone means no one besides the owner, and an empty list counts too. A revoked employee still
    // counts as somebody, and so does a single employee who is no owner. The last row has no
    // position at all: its System Manager role is what makes it the owner.
    const AloneCase cases[] = {
        {"owner alone", {owner}, true},
        {"nobody", {}, true},
        {"one employee who is no owner",
         {member("cutter@tavrik.kz", "Bolat", "cutter", true)},
         false},
        {"owner and a revoked employee",
         {owner, member("inst@tavrik.kz", "Dana", "installer", false)},
         false},
        {"owner by roles only",
         {QJsonObject{
             {"email", "o@tavrik.kz"}, {"roles", QJsonArray{"System Manager"}}, {"enabled", 1}}},
         true},
    };
    // The rule is checked straight on parsed rows, before a container or screen exists, so the
    // many cases need no window. The screen below then shows just one of them.
    for (const AloneCase &c : cases) {
        QList<TeamMember> members;
        for (const QJsonValue &row : c.members)
            members.append(TeamMember::fromJson(row.toObject()));
        EXPECT_EQ(TeamContent::showsAlone(members), c.alone) << c.name;
    }
    routeStaff({owner});
    start();
    show();
    auto *title = screen->findChild<TextBlock *>(QStringLiteral("teamAloneTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "You are alone for now");
    auto *invite = screen->findChild<QPushButton *>(QStringLiteral("teamInviteFilled"));
    ASSERT_TRUE(invite);
    expectLaidOut("alone-light-wide");
    invite->click();
    EXPECT_TRUE(waitForDialog<InviteEmployeeDialog>());
}

TEST_F(TeamScreenTest, ARevokeIsPostedReportedAndTheListReadAgain)
{
    routeStaff(company());
    harness.site.on("POST", staff + "staff.deactivate",
                    FakeReply::message(QJsonObject{{"user", "cutter@tavrik.kz"}}));
    start();
    show();
    // Taken before the revoke, so the check at the end asks only for one more read, however many
    // the opening took.
    const qsizetype reads = calls("staff.members").size();
    chooseFromMenu("cutter@tavrik.kz", "deactivate");
    auto *dialog = waitForDialog<AccessDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<TextBlock *>(QStringLiteral("accessMessage"))->text(),
              "Revoke access for Bolat Cutter? The employee will lose system access and all open "
              "sessions will be closed.");
    expectLaidOut("revoke-light-wide", dialog);
    // Return on the dialog itself confirms it, without the button being clicked or focused.
    QTest::keyClick(dialog, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return !calls("staff.deactivate").isEmpty(); }));
    EXPECT_EQ(calls("staff.deactivate").size(), 1);
    EXPECT_EQ(calls("staff.deactivate").first().json(),
              (QJsonObject{{"email", "cutter@tavrik.kz"}}));
    // The reply carries no sessions_closed, and the message then reports 0 sessions and not a
    // failure.
    EXPECT_TRUE(test::waitUntil([&] { return snack() == "Access revoked, sessions closed: 0"; }));
    // The screen does not stop at the reported success: it has to ask the site for the list again.
    EXPECT_TRUE(test::waitUntil([&] { return calls("staff.members").size() > reads; }));
}

TEST_F(TeamScreenTest, WhileARequestRunsTheDialogCannotBeClosedOrConfirmedAgain)
{
    routeStaff(company());
    // Keeps the restore request open, which gives the test time to try to close or confirm the
    // dialog while it runs.
    harness.site.on("POST", staff + "staff.reactivate", FakeReply::stall());
    start();
    show();
    // A revoked card's button opens the dialog directly; there is no menu in between.
    QTest::mouseClick(card("inst@tavrik.kz")->control(), Qt::LeftButton);
    auto *dialog = waitForDialog<AccessDialog>();
    ASSERT_TRUE(dialog);
    dialog->confirmButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    EXPECT_TRUE(dialog->confirmButton()->isBusy());
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    // Three attempts to disturb the running request: a click on the disabled button, Return, which
    // would confirm, and Escape, which would close.
    dialog->confirmButton()->click();
    QTest::keyClick(dialog, Qt::Key_Return);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // Gives a second request time to arrive. Without it the count of 1 might be read too early and
    // pass by chance.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(calls("staff.reactivate").size(), 1);
    harness.site.answerStalled(FakeReply::message(QJsonObject{{"user", "inst@tavrik.kz"}}));
    EXPECT_TRUE(test::waitUntil([&] { return snack() == "Access restored"; }));
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    // Counted again after the answer, in case one of the earlier attempts was only put off until
    // the request ended.
    EXPECT_EQ(calls("staff.reactivate").size(), 1);
}

TEST_F(TeamScreenTest, AChangeAnsweredWithAnEmptyMapFailsInsideTheDialog)
{
    routeStaff(company());
    // The transport succeeds and the map is empty, which the repository treats as a failed change.
    // The dialog has to show that as an error and stay open.
    harness.site.on("POST", staff + "staff.change_position", FakeReply::message(QJsonObject{}));
    start();
    show();
    chooseFromMenu("cutter@tavrik.kz", "position");
    auto *dialog = waitForDialog<ChangePositionDialog>();
    ASSERT_TRUE(dialog);
    // The field shows a choice only after the offered positions have loaded, so confirming earlier
    // would test the loading state and not the reply.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->positionField()->shownId().has_value(); }));
    EXPECT_EQ(*dialog->positionField()->shownId(), "cutter"); // offered: shown chosen
    dialog->confirmButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->errorBox()->text().has_value(); }));
    // The user reads the general text, not the repository's own sentence about an unexpected
    // response.
    EXPECT_EQ(*dialog->errorBox()->text(), "Something went wrong.");
    EXPECT_TRUE(dialog->isVisible());
    // Once the failure is shown the button has to come back, so the user can try again from the
    // same dialog.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->confirmButton()->isEnabled(); }));
    expectLaidOut("change-failed-light-wide", dialog);
}

TEST_F(TeamScreenTest, APositionThatIsNotOfferedIsSavedOnlyOnceChosen)
{
    QJsonArray members = company();
    // The position "painter" is not among those the site offers, so the dialog has nothing it can
    // preselect for this member.
    members.append(member("paint@tavrik.kz", "Erlan Painter", "painter", true));
    routeStaff(members);
    harness.site.on(
        "POST", staff + "staff.change_position",
        FakeReply::message(QJsonObject{{"user", "paint@tavrik.kz"}, {"position", "cnc"}}));
    start();
    show();
    chooseFromMenu("paint@tavrik.kz", "position");
    auto *dialog = waitForDialog<ChangePositionDialog>();
    ASSERT_TRUE(dialog);
    QComboBox *combo = dialog->positionField()->comboBox();
    // Three entries mean the offered positions have arrived and the member's own was not added to
    // them. Index -1 is the combo box's state with nothing chosen.
    ASSERT_TRUE(test::waitUntil([&] { return combo->count() == 3; }));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    // Return is a second way to confirm and has to respect the disabled button. The site is left
    // to settle before the empty call list is trusted.
    QTest::keyClick(dialog, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    ASSERT_TRUE(calls("staff.change_position").isEmpty());
    expectLaidOut("change-unoffered-light-wide", dialog);
    // The choice is made by the id stored with the entry, not by its label. From here the dialog
    // has a position to send, so the button becomes enabled.
    combo->setCurrentIndex(combo->findData("cnc"));
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    dialog->confirmButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return !calls("staff.change_position").isEmpty(); }));
    EXPECT_EQ(calls("staff.change_position").first().json(),
              (QJsonObject{{"email", "paint@tavrik.kz"}, {"position", "cnc"}}));
    // The message uses the member's name and the label of the new position, while the request
    // above carried the address and the id.
    EXPECT_TRUE(test::waitUntil(
        [&] { return snack() == "Position for Erlan Painter updated to «CNC operator»"; }));
}

TEST_F(TeamScreenTest, AnInvitationIsSentNormalisedAndItsRefusalStaysInTheDialog)
{
    routeStaff(company());
    harness.site.on("POST", staff + "invitations.invite",
                    FakeReply::failure(403, "PermissionError", {"Only the owner may invite"}));
    start();
    show();
    screen->findChild<IconButton *>(QStringLiteral("teamInvite"))->click();
    auto *dialog = waitForDialog<InviteEmployeeDialog>();
    ASSERT_TRUE(dialog);
    // Waits for the positions, since confirm() behaves differently while they are still loading.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->positionField()->shownId().has_value(); }));
    EXPECT_EQ(*dialog->positionField()->shownId(), "cutter"); // the first offered
    EXPECT_EQ(dialog->findChild<TextBlock *>(QStringLiteral("positionDescription"))->text(),
              "Cuts board material");
    // Refused by the form: nothing goes out.
    dialog->emailField()->edit()->setText("   ");
    // Spaces alone are no address. The call goes to confirm() directly, so the check must sit
    // there and not only in the state of a button.
    dialog->confirm();
    EXPECT_EQ(dialog->emailField()->errorText(), "Enter a valid email address");
    dialog->emailField()->edit()->setText("no-at-sign");
    dialog->confirm();
    EXPECT_EQ(dialog->emailField()->errorText(), "Enter a valid email address");
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(calls("invitations.invite").isEmpty());

    // Typed with outer spaces and capitals to show that they pass the form's check and are
    // normalised on the way out, as the request body further down proves.
    dialog->emailField()->edit()->setText("  A@B.COM ");
    dialog->nameField()->edit()->setText(" Aigerim ");
    QComboBox *combo = dialog->positionField()->comboBox();
    // The description below the field follows the choice: it described the cutter a moment ago and
    // now describes the installer.
    combo->setCurrentIndex(combo->findData("installer"));
    EXPECT_EQ(dialog->findChild<TextBlock *>(QStringLiteral("positionDescription"))->text(),
              "Delivery and installation at the client");
    // Return inside the address field submits the form.
    QTest::keyClick(dialog->emailField()->edit(), Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->errorBox()->text().has_value(); }));
    // A refusal of this kind carries a text meant for the user, so it is shown as the server wrote
    // it and not replaced by the general failure.
    EXPECT_EQ(*dialog->errorBox()->text(), "Only the owner may invite");
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(calls("invitations.invite").size(), 1);
    EXPECT_EQ(
        calls("invitations.invite").first().json(),
        (QJsonObject{{"email", "a@b.com"}, {"first_name", "Aigerim"}, {"position", "installer"}}));
    expectLaidOut("invite-refused-light-wide", dialog);
}

// Two offered positions the list would show alike are listed once; the e-mail's message goes
// once the address typed since is put right.
TEST_F(TeamScreenTest, TheInviteDialogListsEachPositionOnceAndDropsAStaleMessage)
{
    routeStaff(company());
    // The ids "manager" and "Manager " differ by a capital and a trailing space yet read the same
    // to the user. Three rows therefore become two entries, in the order in which they first
    // appear.
    harness.site.on(
        "GET", staff + "invitations.positions",
        FakeReply::message(QJsonArray{
            QJsonObject{{"position", "manager"}, {"roles", QJsonArray{"Sales User"}}},
            QJsonObject{{"position", "cutter"}, {"roles", QJsonArray{}}},
            QJsonObject{{"position", "Manager "}, {"roles", QJsonArray{"Sales User"}}}}));
    // Started in Russian, so the labels compared below are translated ones and not the ids.
    start(QStringLiteral("owner@tavrik.kz"), QStringLiteral("ru"));
    show();
    screen->findChild<IconButton *>(QStringLiteral("teamInvite"))->click();
    auto *dialog = waitForDialog<InviteEmployeeDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->positionField()->shownId().has_value(); }));
    QStringList listed;
    QComboBox *combo = dialog->positionField()->comboBox();
    for (int i = 0; i < combo->count(); ++i)
        listed.append(combo->itemText(i));
    EXPECT_EQ(listed, (QStringList{"Менеджер", "Раскройщик"}));

    QLineEdit *email = dialog->emailField()->edit();
    QTest::keyClicks(email, "aigerim");
    dialog->confirm();
    ASSERT_TRUE(dialog->emailField()->errorText().has_value());
    QTest::keyClicks(email, "@tavrik.kz");
    // The message goes as a result of the typing alone; confirm() is not called a second time.
    EXPECT_EQ(dialog->emailField()->errorText(), std::nullopt);
    EXPECT_TRUE(calls("invitations.invite").isEmpty());
}

TEST_F(TeamScreenTest, WhilePositionsLoadSendingChecksTheFieldsAndWaits)
{
    routeStaff(company());
    // The positions request stays open, so the dialog opens with its loading text in place of a
    // list to choose from.
    harness.site.on("GET", staff + "invitations.positions", FakeReply::stall());
    start();
    show();
    screen->openInviteDialog();
    auto *dialog = waitForDialog<InviteEmployeeDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChild<TextBlock *>(QStringLiteral("positionsLoading"))->isVisible());
    // The fields are checked even though nothing could be sent yet, so the user learns of an empty
    // address at once.
    dialog->confirm();
    EXPECT_EQ(dialog->emailField()->errorText(), "Enter a valid email address");
    dialog->emailField()->edit()->setText("new@tavrik.kz");
    dialog->confirm();
    EXPECT_EQ(dialog->emailField()->errorText(), std::nullopt);
    // With a good address the form has no fault left, and still nothing starts: no request runs
    // and no error is shown, because the position is not known yet.
    EXPECT_FALSE(dialog->isWriting());
    EXPECT_FALSE(dialog->errorBox()->text().has_value());
    // The shared retry policy asks twice more before the failure shows.
    harness.site.on("GET", staff + "invitations.positions", FakeReply::failure(500, "Exception"));
    // The failing reply is registered before the open request is answered. In the other order a
    // retry could meet the stalled reply again and the failure would not appear.
    harness.site.answerStalled(FakeReply::failure(500, "Exception"));
    ASSERT_TRUE(test::waitUntil([&] {
        return dialog->findChild<QWidget *>(QStringLiteral("positionsFailed"))->isVisible();
    }));
    // With the positions failed there is still none to send, so confirming has to stay without
    // effect even with a valid address.
    dialog->confirm();
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_TRUE(calls("invitations.invite").isEmpty());
}

TEST_F(TeamScreenTest, AnAcceptedInvitationOpensItsResult)
{
    routeStaff(company());
    // The reply's next_step contains markup on purpose: the result dialog must show the tags as
    // plain characters and not format them. The false password_set is what brings up the notice
    // looked for below.
    harness.site.on("POST", staff + "invitations.invite",
                    FakeReply::message(QJsonObject{{"user", "new@tavrik.kz"},
                                                   {"position", "cnc"},
                                                   {"password_set", false},
                                                   {"next_step", "<b>Send</b> the link by SMS"}}));
    start();
    show();
    screen->openInviteDialog();
    auto *dialog = waitForDialog<InviteEmployeeDialog>();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->positionField()->shownId().has_value(); }));
    dialog->emailField()->edit()->setText("new@tavrik.kz");
    dialog->confirm();
    // The result is a dialog of its own, opened from the answered invitation; it is searched for
    // on the screen like the others.
    auto *result = waitForDialog<InviteSuccessDialog>();
    ASSERT_TRUE(result);
    // The sentence is built from the reply: the user's address as given and the label for "cnc",
    // not the id itself.
    EXPECT_EQ(result->findChild<TextBlock *>(QStringLiteral("inviteSentence"))->text(),
              "Employee new@tavrik.kz added with position 'CNC operator'");
    EXPECT_EQ(result->findChild<TextBlock *>(QStringLiteral("inviteNextStepText"))->text(),
              "<b>Send</b> the link by SMS");
    EXPECT_TRUE(result->findChild<QWidget *>(QStringLiteral("invitePasswordNotSet")));
    expectLaidOut("invite-result-light-wide", result);
    // One read came from opening the screen; at least one more has to follow the accepted
    // invitation.
    EXPECT_TRUE(test::waitUntil([&] { return calls("staff.members").size() >= 2; }));
}

// The repository's own description of the fault is for the log; the user reads the general
// failure in the interface language.
TEST_F(TeamScreenTest, AStaffListOfTheWrongShapeIsShownAsAFailure)
{
    routeStaff(company());
    harness.site.on("GET", staff + "staff.members",
                    FakeReply::message(QJsonObject{{"members", QJsonArray{}}}));
    start();
    // The screen is built by hand here because show() waits for content, and with this reply no
    // content appears.
    screen = std::make_unique<TeamScreen>(*harness.container);
    screen->show();
    ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<ErrorView *>(); }));
    EXPECT_EQ(screen->findChild<ErrorView *>()->title()->text(), "Something went wrong.");
    // No second line at all: the repository's text must not reach the view even as a detail.
    EXPECT_EQ(screen->findChild<ErrorView *>()->message(), nullptr);
}

TEST_F(TeamScreenTest, ADroppedConnectionOffersToTryAgain)
{
    routeStaff(company());
    // The connection is cut instead of answered, which has to read as a lost connection and not as
    // a general failure.
    harness.site.on("GET", staff + "staff.members", FakeReply::drop());
    start();
    screen = std::make_unique<TeamScreen>(*harness.container);
    screen->resize(720, 800);
    screen->show();
    ASSERT_TRUE(test::waitUntil([&] { return screen->findChild<ErrorView *>(); }));
    auto *error = screen->findChild<ErrorView *>();
    EXPECT_EQ(error->title()->text(), "No connection to the server.");
    ASSERT_TRUE(error->primaryButton());
    EXPECT_EQ(error->primaryButton()->text(), "Try again");
    expectLaidOut("offline-light-wide");
    // The good reply has to be in place before the click, since the click starts the new read.
    harness.site.on("GET", staff + "staff.members", FakeReply::message(company()));
    error->primaryButton()->click();
    EXPECT_TRUE(test::waitUntil([&] { return screen->content() != nullptr; }));
}

TEST_F(TeamScreenTest, F5ReadsTheListAgainAndKeepsItMeanwhile)
{
    routeStaff(company());
    start();
    show();
    // Registered once the first list is on screen, so only the read started by F5 is held open.
    harness.site.on("GET", staff + "staff.members", FakeReply::stall());
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    MemberCardList *list = screen->content()->activeList();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F5);
    // The open request proves that F5 started a read; only then do the checks below say something
    // about the time while it runs.
    ASSERT_TRUE(test::waitUntil([&] { return harness.site.stalledCount() == 1; }));
    test::drainEvents();
    // The old content stays and the loading placeholder does not replace it, so a refresh does not
    // blank the page.
    EXPECT_TRUE(screen->content());
    EXPECT_FALSE(screen->findChild<QWidget *>(QStringLiteral("teamLoading")));
    // Answers with the owner's row only. The title for an owner alone can appear only if the new
    // list has replaced the old one.
    harness.site.answerStalled(FakeReply::message(QJsonArray{company().at(0)}));
    EXPECT_TRUE(test::waitUntil([&] { return screen->findChild<TextBlock *>("teamAloneTitle"); }));
}

TEST_F(TeamScreenTest, TheKeyboardReachesEveryCardsControl)
{
    routeStaff(company());
    start();
    show();
    MemberCardList *active = screen->content()->activeList();
    // Focus goes to the list and not to a card; the list keeps a current row and marks that card
    // as selected. Entering it starts at row 0.
    active->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(active->currentRow(), 0);
    EXPECT_TRUE(active->cardAt(0)->isSelected());
    QTest::keyClick(active, Qt::Key_Down);
    EXPECT_EQ(active->currentRow(), 1);
    // Return acts on the current card as a click on its control would: on row 1, an active
    // employee, it opens the menu.
    QTest::keyClick(active, Qt::Key_Return);
    auto *menu = waitForDialog<CardMenu>();
    ASSERT_TRUE(menu);
    test::settleAnimations(*screen);
    // The menu's position is in global coordinates, so it is mapped into the screen before
    // checking that no part of it hangs over the edge.
    EXPECT_TRUE(screen->rect().contains(QRect(screen->mapFromGlobal(menu->pos()), menu->size())));
    EXPECT_TRUE(test::laidOutWell(*menu));
    if (test::keepingPictures()) {
        // Grabbing the screen does not include the menu, so the menu is grabbed separately and
        // painted over the picture at its place.
        QImage image = screen->grab().toImage();
        QPainter(&image).drawPixmap(screen->mapFromGlobal(menu->pos()), menu->grab());
        test::keepPicture(image, "team-menu-light-wide");
    }
    // From here the keys go to whichever widget holds the focus, as a keyboard's would. If opening
    // the menu did not move the focus into it, the dialog would not appear.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(waitForDialog<AccessDialog>());
}

// «Revoke Access» by the keyboard: once the list has been read again the member's card stands in
// the revoked section, and the focus is there on it, the list's current card; not on another
// member's card nor on the page's header. The next Enter acts on that member again.
TEST_F(TeamScreenTest, AfterARevokeTheFocusIsOnTheMembersCardDrawnAnew)
{
    QJsonArray before = company();
    // Adds another active member after the cutter. When the cutter leaves the active list a
    // neighbour's card remains there, which is where a focus kept by row would end up.
    before.insert(2, member("cnc@tavrik.kz", "Erlan Cnc", "cnc", true));
    routeStaff(before);
    harness.site.on("POST", staff + "staff.deactivate",
                    FakeReply::message(QJsonObject{{"user", "cutter@tavrik.kz"}}));
    start();
    show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // The same staff with the cutter's access taken away. It is routed after the first list has
    // been shown, so only the reread that follows the revoke sees it: two members are then active
    // and two revoked.
    QJsonArray after = before;
    after[1] = member("cutter@tavrik.kz", "Bolat Cutter", "cutter", false);
    routeStaff(after);

    MemberCardList *active = screen->content()->activeList();
    active->setFocus(Qt::TabFocusReason);
    QTest::keyClick(active, Qt::Key_Down);
    // Makes sure the keys act on the right member before going on; the replacement above counts on
    // the cutter being at index 1.
    ASSERT_EQ(active->cardAt(active->currentRow())->member().email, "cutter@tavrik.kz");
    QTest::keyClick(active, Qt::Key_Return);
    ASSERT_TRUE(waitForDialog<CardMenu>());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A QPointer turns null when the dialog is deleted, so the wait below lasts until it is really
    // gone and not merely hidden.
    QPointer<AccessDialog> dialog = waitForDialog<AccessDialog>();
    ASSERT_TRUE(dialog);
    QTest::keyClick(dialog->confirmButton(), Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return !dialog; }));
    EXPECT_EQ(calls("staff.deactivate").size(), 1);
    // The content and its revoked list are fetched anew at each poll and checked for null, since
    // rereading the list may replace them. A count of 2 shows that the new list is drawn.
    ASSERT_TRUE(test::waitUntil([&] {
        return screen->content() && screen->content()->revokedList() &&
               screen->content()->revokedList()->count() == 2;
    }));
    // Focus may still be moved by events in the queue, so they are run before looking at it.
    test::drainEvents(5);

    MemberCardList *revoked = screen->content()->revokedList();
    QWidget *focused = QApplication::focusWidget();
    // The list itself holds the focus and marks the member through its current row, so both are
    // checked: the focus first, then the card in that row.
    ASSERT_EQ(focused, revoked) << "the focus is on "
                                << (focused ? focused->objectName().toStdString() : "nothing");
    ASSERT_GE(revoked->currentRow(), 0);
    TeamMemberCard *current = revoked->cardAt(revoked->currentRow());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->member().email, "cutter@tavrik.kz");
    EXPECT_TRUE(current->isSelected());

    // The same key that opened the menu on the active card now opens the restore dialog, and its
    // text must name the same member.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *restore = waitForDialog<AccessDialog>();
    ASSERT_TRUE(restore);
    EXPECT_EQ(restore->objectName(), "restoreAccessDialog");
    EXPECT_TRUE(restore->findChild<TextBlock *>(QStringLiteral("accessMessage"))
                    ->text()
                    .contains("Bolat Cutter"));
    // Closes the dialog without confirming, so nothing is restored.
    restore->reject();
}

// A dialog opened from a card far down a long team and cancelled leaves the list where it was:
// the focus coming back to the list does not scroll it to its current card.
TEST_F(TeamScreenTest, ADialogClosedOnAScrolledTeamKeepsItsPlace)
{
    showLongTeam();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto *scroll = screen->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    // The two entries open different dialogs; both are found below through their common base,
    // RequestDialog.
    for (const char *entry : {"position", "deactivate"}) {
        SCOPED_TRACE(entry);
        // A third of the way down: away from both ends, so a jump in either direction would change
        // the value.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 3);
        test::drainEvents();
        const int scrolled = scroll->verticalScrollBar()->value();
        TeamMemberCard *shownCard = nullptr;
        // Looks for a card whose centre lies within the view and which has a control, so the click
        // needs no scrolling of its own. The last match in the search order is taken.
        for (TeamMemberCard *memberCard : screen->findChildren<TeamMemberCard *>())
            if (memberCard->isVisible() && memberCard->control() &&
                scroll->viewport()->rect().contains(
                    memberCard->mapTo(scroll->viewport(), memberCard->rect().center())))
                shownCard = memberCard;
        ASSERT_TRUE(shownCard);
        chooseFromMenu(shownCard->objectName().mid(int(qstrlen("memberCard:"))), entry);
        RequestDialog *dialog = waitForDialog<RequestDialog>();
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return !dialog->isVisible(); }));
        // The focus returns after the dialog has gone, and any scrolling it causes comes with it,
        // so the position is compared only after the queued events have run.
        test::drainEvents(5);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled);
    }
}

// Tab into a team far taller than the view shows the list's current card, where the keyboard
// is: before, the page scrolled to the middle of the list (about member 70).
TEST_F(TeamScreenTest, TabIntoALongTeamShowsItsCurrentCard)
{
    showLongTeam();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto *scroll = screen->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    MemberCardList *list = screen->content()->activeList();
    // Enters the list, leaves it backwards and returns by Tab. This way the focus moves as it does
    // for a user, through the page's own tab order, and not by a direct call to setFocus alone.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Backtab);
    ASSERT_FALSE(list->hasFocus());
    // The widget before the list must lie inside the scrolled page; otherwise the Tab that follows
    // would not start from the page.
    ASSERT_TRUE(scroll->widget()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    test::drainEvents(5);
    // The place of row 0 within the view: the list's top left corner mapped to the viewport, one
    // row high. No arrow key was pressed, so the first row is still the current one.
    const QRect current(list->mapTo(scroll->viewport(), QPoint(0, 0)),
                        QSize(list->width(), list->rowHeight()));
    EXPECT_TRUE(scroll->viewport()->rect().contains(current))
        << "the first card at " << current.y() << " of a " << scroll->viewport()->height()
        << " px view, the page scrolled to " << scroll->verticalScrollBar()->value();
}

TEST_F(TeamScreenTest, ScreensAndDialogsFitInBothThemesAndWidths)
{
    QJsonArray members = company();
    const QString longName = "Konstantin Konstantinopolsky-Verylongsurname Junior";
    members.append(member("long@tavrik.kz", longName, "designer", true));
    // A card keeps a name to one line: one longer than the card ends in an ellipsis.
    notLookedAt = {longName};
    routeStaff(members);
    start(QStringLiteral("owner@tavrik.kz"), QStringLiteral("ru"));
    // The theme is installed before the screen is built, so the pictures below start out dark.
    ThemeHost::instance().install(AppTheme::dark());
    show({700, 760});
    expectLaidOut("owner-dark-narrow-ru");
    screen->openInviteDialog();
    auto *invite = waitForDialog<InviteEmployeeDialog>();
    ASSERT_TRUE(test::waitUntil([&] { return invite->positionField()->shownId().has_value(); }));
    expectLaidOut("invite-dark-narrow-ru", invite);
    // A low window: the form scrolls between the fixed title and actions.
    screen->resize(700, 420);
    test::drainEvents();
    auto *form = invite->findChild<QScrollArea *>(QStringLiteral("dialogContent"));
    ASSERT_TRUE(form);
    // A range above 0 means the form is taller than its space and scrolls, while the panel itself
    // has to stay within the window's 420 pixels.
    EXPECT_GT(form->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(invite->panel()->height(), 420);
    expectLaidOut("invite-dark-low-ru", invite);
    // The invitation has to be closed before the next step, which clicks a card that lies beneath
    // it.
    invite->reject();
    screen->resize(1280, 800);
    test::drainEvents();
    chooseFromMenu("cutter@tavrik.kz", "position");
    auto *change = waitForDialog<ChangePositionDialog>();
    ASSERT_TRUE(change);
    // The layout is checked only once a position is shown, so the picture holds the filled field
    // and not its loading state.
    ASSERT_TRUE(test::waitUntil([&] { return change->positionField()->shownId().has_value(); }));
    expectLaidOut("change-dark-wide-ru", change);
}

} // namespace
} // namespace tavrik
