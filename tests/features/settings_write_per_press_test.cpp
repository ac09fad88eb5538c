/*
 * Checks that one press on a screen sends one write, even when the user presses again while the
 * read that follows is still on its way. Each Row describes a screen: its routes, how to build it,
 * when it is ready, how to press and when it is idle. WriteScreenTest::open signs in, registers
 * the routes and shows the screen; the parameterised test then holds one request, presses twice,
 * releases it and presses once more, counting writes at the fake site. A separate test follows the
 * keyboard focus through a save on the company form.
 */
#include "core/auth/session_controller.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/overlays/request_dialog.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "features/ai_settings/presentation/ai_provider_tile.h"
#include "features/ai_settings/presentation/ai_settings_screen.h"
#include "features/auth/presentation/register_screen.h"
#include "features/company_details/presentation/company_details_form.h"
#include "features/company_details/presentation/company_details_screen.h"
#include "features/notifications/presentation/notifications_screen.h"
#include "features/profile/presentation/profile_screen.h"
#include "features/team/presentation/access_dialog.h"
#include "features/team/presentation/team_member_card.h"
#include "features/team/presentation/team_screen.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace tavrik::test::settings_write_per_press_test {

using test::FakeReply;

// The path constants below are built from this one during start-up. Initialisation within a file
// runs top to bottom, so it has to stay above them.
const QString api = QStringLiteral("/api/method/");
// Used both as the signed-in user and as the owner's entry in the staff list, so the two must
// agree.
const QString user = QStringLiteral("owner@tavrik.kz");

// The screen of one row, signed in as the owner against its own fake site.
struct Scene
{
    // Declared before the screen so that it is destroyed after it: the screen uses the container
    // that the harness owns.
    test::SessionHarness harness;
    std::unique_ptr<QWidget> screen;

    test::FakeSite &site() { return harness.site; }
    Container &container() { return *harness.container; }
    // An unchecked cast. W must be the type that the row's make creates, so a row's callbacks fit
    // that row's own screen alone.
    template<typename W> W *as() const { return static_cast<W *>(screen.get()); }
    // With the name left out, the first descendant of type W is returned whatever it is called.
    template<typename W> W *find(const QString &name = {}) const
    {
        return screen->findChild<W *>(name);
    }
};

// One write of a screen: the request it sends, the read it invalidates (held by the site while
// the row presses again), and how the user presses for it.
struct Row
{
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores.
    const char *name;
    // Compared along with the path when writes are counted, so another method on the same path is
    // not taken for a write.
    QByteArray writeMethod;
    QString writePath;
    // The request held: the read the write invalidated, or the write itself where it
    // invalidates none (the screen then changes only once it is answered).
    QByteArray heldMethod;
    // The builders fill the fields from name to heldAnswer by position, so their order here is
    // part of every row.
    QString heldPath;
    // Given to the held request on release and to later requests on the same route, so it has to
    // be a reply the screen can go on working with.
    FakeReply heldAnswer;
    std::function<void(test::FakeSite &)> route;
    std::function<QWidget *(Container &)> make;
    std::function<bool(Scene &)> ready;
    std::function<void(Scene &)> press;
    // What pressing for the same write again takes, when it is not the first press.
    std::function<void(Scene &)> pressAgain;
    // The control takes presses again.
    std::function<bool(Scene &)> idle;
    // Whether a press after the release sends the write again (not after signing out).
    bool writesAgain = true;
};

// ---- company details ----------------------------------------------------------------------

const QString companyRead = api + "tavrik_manufacturing.api.company_details.read";
const QString companySave = api + "tavrik_manufacturing.api.company_details.save";

// Served for the read and for the save alike, so a save leaves the form with the same details and
// it can be saved again.
QJsonObject company()
{
    return {{"company", "TAV"}, {"name", "Tavrik LLP"}, {"bin", "123456789012"}};
}

// The save is the POST and the held request is the read of the details that follows it, so the
// form has to stay busy beyond the save's own answer.
Row companyDetailsSave()
{
    Row row{"CompanyDetailsSave",         "POST", companySave, "GET", companyRead,
            FakeReply::message(company())};
    row.route = [](test::FakeSite &site) {
        site.on("GET", companyRead, FakeReply::message(company()));
        site.on("POST", companySave, FakeReply::message(company()));
    };
    row.make = [](Container &c) { return new CompanyDetailsScreen(c); };
    // Looked up on every call and copied into the callbacks, which therefore stay valid after this
    // function returns. The form can be missing at first, so ready tests for null before the
    // others use it.
    auto form = [](Scene &s) { return s.as<CompanyDetailsScreen>()->form(); };
    row.ready = [form](Scene &s) { return form(s) && form(s)->isVisible(); };
    // click() does nothing on a disabled button, so a second call during the held read sends
    // nothing as long as the form keeps the button disabled.
    row.press = [form](Scene &s) { form(s)->saveButton()->click(); };
    row.idle = [form](Scene &s) { return form(s)->saveButton()->isEnabled(); };
    return row;
}

// ---- AI providers -------------------------------------------------------------------------

QJsonObject aiProviders()
{
    return {{"providers", QJsonArray{QJsonObject{{"provider", "openai"},
                                                 {"configured", true},
                                                 {"is_default", true},
                                                 {"needs_key", true},
                                                 {"model", "gpt-4o-mini"}},
                                     QJsonObject{{"provider", "groq"},
                                                 {"configured", true},
                                                 {"needs_key", true},
                                                 {"model", "llama-3.1-8b"}}}},
            {"default_provider", "openai"}};
}

// Picks groq because it is configured but is not the default, which leaves "use by default"
// something to change. Null until the list has been read.
AiProviderTile *groqTile(Scene &s)
{
    for (AiProviderTile *tile : s.as<AiSettingsScreen>()->tiles())
        if (tile->provider().provider == QLatin1String("groq"))
            return tile;
    return nullptr;
}

// Builds one row for any of the tile's buttons: the button comes as a pointer to a member function
// and is called on the tile found at that moment. The rows made here differ in name, write path
// and button, and all hold the provider list.
Row aiProviderAction(const char *name, const QString &method,
                     QPushButton *(AiProviderTile::*button)() const)
{
    const QString list = api + AiSettingsRepository::listPath;
    Row row{name, "POST", api + method, "GET", list, FakeReply::message(aiProviders())};
    // All three writes are routed whichever button the row presses, so the same routes serve every
    // row built here.
    row.route = [list](test::FakeSite &site) {
        site.on("GET", list, FakeReply::message(aiProviders()));
        site.on("GET", api + AiSettingsRepository::cascadePath, FakeReply::message(QJsonArray{}));
        site.on("POST", api + AiSettingsRepository::savePath, FakeReply::message(QJsonValue()));
        site.on("POST", api + AiSettingsRepository::setDefaultPath,
                FakeReply::message(QJsonValue()));
        site.on("POST", api + AiSettingsRepository::testPath,
                FakeReply::message(QJsonObject{{"ok", true}}));
    };
    row.make = [](Container &c) { return new AiSettingsScreen(c); };
    // Opens the tile as a side effect, so that its buttons can be clicked. It reports ready in the
    // same call, so the polling stops there.
    row.ready = [](Scene &s) {
        AiProviderTile *tile = groqTile(s);
        if (tile)
            tile->setExpanded(true);
        return tile != nullptr;
    };
    // The tile is searched for again at each press, because a list that has been read anew may
    // have brought new tiles.
    row.press = [button](Scene &s) { QTest::mouseClick((groqTile(s)->*button)(), Qt::LeftButton); };
    row.idle = [button](Scene &s) { return (groqTile(s)->*button)()->isEnabled(); };
    return row;
}

// ---- team ---------------------------------------------------------------------------------

const QString staffMembers = api + "tavrik_manufacturing.api.staff.members";
const QString staffReactivate = api + "tavrik_manufacturing.api.staff.reactivate";

// The installer has enabled set to 0, which gives the card its restore control. The same list is
// served after the write, so the card still offers restoring and the later press has something to
// send.
QJsonArray staff()
{
    return {QJsonObject{{"email", user},
                        {"full_name", "Aidar Owner"},
                        {"position", "owner"},
                        {"enabled", 1},
                        {"is_owner", true}},
            QJsonObject{{"email", "inst@tavrik.kz"},
                        {"full_name", "Dana Installer"},
                        {"position", "installer"},
                        {"enabled", 0}}};
}

// A dialog that exists but is hidden counts as closed, so null means that the question has to be
// opened again from the card.
AccessDialog *openAccessDialog(Scene &s)
{
    AccessDialog *dialog = s.find<AccessDialog>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

Row teamRestoreAccess()
{
    Row row{"TeamRestoreAccess",        "POST", staffReactivate, "GET", staffMembers,
            FakeReply::message(staff())};
    row.route = [](test::FakeSite &site) {
        site.on("GET", staffMembers, FakeReply::message(staff()));
        site.on("GET", api + "tavrik_manufacturing.api.staff.can_invite", FakeReply::message(true));
        site.on("GET", api + "tavrik_manufacturing.api.invitations.positions",
                FakeReply::message(QJsonArray{}));
        site.on("POST", staffReactivate,
                FakeReply::message(QJsonObject{{"user", "inst@tavrik.kz"}}));
    };
    row.make = [](Container &c) { return new TeamScreen(c); };
    auto card = [](Scene &s) {
        return s.find<TeamMemberCard>(QStringLiteral("memberCard:inst@tavrik.kz"));
    };
    row.ready = [card](Scene &s) { return card(s) && card(s)->control(); };
    // From the revoked card: its restore button opens the question, whose confirm sends.
    row.press = [card](Scene &s) {
        // The first press goes through the card. A second one during the held read finds the
        // dialog still open and goes straight to its confirm button, the place where a duplicate
        // could be sent.
        if (!openAccessDialog(s)) {
            QTest::mouseClick(card(s)->control(), Qt::LeftButton);
            ASSERT_TRUE(test::waitUntil([&] { return openAccessDialog(s) != nullptr; }));
        }
        openAccessDialog(s)->confirmButton()->click();
    };
    // The control is free once the dialog has closed, not when a button is enabled; the next press
    // then starts from the card again.
    row.idle = [](Scene &s) { return openAccessDialog(s) == nullptr; };
    return row;
}

// ---- notifications ------------------------------------------------------------------------

const QString notificationCount = api + "frappe.client.get_count";
const QString markAllRead =
    api + "frappe.desk.doctype.notification_log.notification_log.mark_all_as_read";

// The held read is the unread count. It still answers 2 after the write, so there is something
// left to mark and the button can be pressed again.
Row notificationsMarkAllRead()
{
    Row row{"NotificationsMarkAllRead", "POST", markAllRead, "GET", notificationCount,
            FakeReply::message(2)};
    row.route = [](test::FakeSite &site) {
        site.on("GET", notificationCount, FakeReply::message(2));
        // Two unread entries, in step with the count of 2 above.
        site.on("GET", "/api/resource/Notification Log",
                FakeReply::data(QJsonArray{QJsonObject{{"name", "NL-1"}, {"read", 0}},
                                           QJsonObject{{"name", "NL-2"}, {"read", 0}}}));
        site.on("POST", markAllRead, FakeReply::message(QJsonValue()));
    };
    row.make = [](Container &c) { return new NotificationsScreen(c, *c.read(routerProvider)); };
    auto button = [](Scene &s) { return s.as<NotificationsScreen>()->markAllButton(); };
    row.ready = [button](Scene &s) { return button(s)->isVisible(); };
    row.press = [button](Scene &s) { QTest::mouseClick(button(s), Qt::LeftButton); };
    row.idle = [button](Scene &s) { return button(s)->isEnabled(); };
    return row;
}

// ---- profile ------------------------------------------------------------------------------

const QString logout = api + "logout";

QPushButton *signOutButton(Scene &s)
{
    return s.find<QPushButton>(QStringLiteral("profileSignOut"));
}

// Signing out invalidates no read, so the write and the held request are the same GET: once it has
// arrived it is both counted and stalled.
Row profileSignOut()
{
    Row row{"ProfileSignOut", "GET", logout, "GET", logout, FakeReply::json(QJsonObject{})};
    row.route = [](test::FakeSite &site) {
        site.on("GET", logout, FakeReply::json(QJsonObject{}));
        site.on("POST", api + "tavrik_ai.tavrik_ai.push.unregister",
                FakeReply::message(QJsonValue()));
    };
    row.make = [](Container &c) { return new ProfileScreen(c, *c.read(routerProvider)); };
    row.ready = [](Scene &s) { return signOutButton(s) && signOutButton(s)->isVisible(); };
    // The button, then the question's confirm when one is asked.
    row.press = [](Scene &s) {
        QTest::mouseClick(signOutButton(s), Qt::LeftButton);
        // Lets a question raised by the click appear before it is searched for. The search starts
        // at the window, since a panel need not be a child of the screen.
        test::drainEvents();
        for (ConfirmPanel *panel : s.screen->window()->findChildren<ConfirmPanel *>())
            if (panel->isVisible())
                panel->confirmButton()->click();
    };
    row.idle = [](Scene &s) { return signOutButton(s) && signOutButton(s)->isEnabled(); };
    row.writesAgain = false; // signed out: nothing is left to tell the server
    return row;
}

// ---- registration -------------------------------------------------------------------------

const QString requestOtp = api + "tavrik_manufacturing.api.registration.request_otp";

// Here too the write is itself the request held. The screen shows "send again" after a first code,
// so ready has to send that one.
Row registerSendCodeAgain()
{
    const FakeReply sent =
        FakeReply::message(QJsonObject{{"session_id", "sms-1"}, {"dev_code", "4321"}});
    Row row{"RegisterSendCodeAgain", "POST", requestOtp, "POST", requestOtp, sent};
    row.route = [sent](test::FakeSite &site) { site.on("POST", requestOtp, sent); };
    row.make = [](Container &c) { return new RegisterScreen(c, *c.read(routerProvider)); };
    // The first code has been sent: "send again" stands by the code field.
    row.ready = [](Scene &s) {
        auto *screen = s.as<RegisterScreen>();
        // ready is polled, so these conditions keep the first code from being sent twice: no
        // resend button yet, nothing under way and the phone field open. That code is a write as
        // well, so this row starts counting from 1 where the press makes 2 and the press after
        // release 3.
        if (!screen->resendButton()->isVisible() && !screen->isBusy() &&
            screen->phoneField()->edit()->isEnabled()) {
            screen->phoneField()->edit()->setText(QStringLiteral("+7 701 555 12 34"));
            screen->sendCodeButton()->click();
        }
        return screen->resendButton()->isVisible() && !screen->isBusy();
    };
    row.press = [](Scene &s) {
        QTest::mouseClick(s.as<RegisterScreen>()->resendButton(), Qt::LeftButton);
    };
    row.idle = [](Scene &s) { return s.as<RegisterScreen>()->resendButton()->isEnabled(); };
    return row;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace; without
// it a failing parameter would be printed as raw bytes.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

// Holds what both kinds of test share, so that the parameterised test and the plain focus test
// open their screens in the same way.
class WriteScreenTest : public test::ThemedTest
{
protected:
    test::ReducedMotion still{true};

    // The order matters: the session and all routes are in place before the harness starts, the
    // session has settled before the screen is built, and the screen is ready before the caller
    // counts or presses anything.
    void open(Scene &scene, const Row &row)
    {
        scene.harness.storeSession(SessionCredentials{user, QStringLiteral("sid-1")});
        scene.site().on("GET", api + "frappe.auth.get_logged_user", FakeReply::message(user));
        row.route(scene.site());
        // Preferences live in memory and the device language is fixed to English, so neither the
        // machine's stored settings nor its locale can affect a row.
        scene.harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("en")})});
        scene.harness.settledSession();
        scene.screen.reset(row.make(scene.container()));
        scene.screen->resize(800, 1000);
        scene.screen->show();
        ASSERT_TRUE(test::waitUntil([&] { return row.ready(scene); })) << row.name;
        // Finishes work already queued when ready turned true, so it does not mix with the first
        // press.
        test::drainEvents();
    }

    // Counts every matching request since the site was set up, including those sent while opening,
    // so tests compare against a count taken beforehand.
    static qsizetype writes(Scene &scene, const Row &row)
    {
        qsizetype count = 0;
        for (const test::RecordedRequest &request : scene.site().requestsTo(row.writePath))
            count += request.method == row.writeMethod ? 1 : 0;
        return count;
    }
};

class OneSettingsWritePerPress : public WriteScreenTest, public ::testing::WithParamInterface<Row>
{
};

TEST_P(OneSettingsWritePerPress, APressWhileTheInvalidatedReadIsOnItsWaySendsNothing)
{
    const Row &row = GetParam();
    Scene scene;
    open(scene, row);
    const qsizetype before = writes(scene, row);

    // Set after opening, so the screen's first read was answered and just the request caused by
    // the press is held.
    scene.site().on(row.heldMethod, row.heldPath, FakeReply::stall());
    row.press(scene);
    // Both conditions are needed: the write may arrive first and its follow-up read later, and the
    // second press has to fall while that read is held.
    ASSERT_TRUE(test::waitUntil(
        [&] { return writes(scene, row) == before + 1 && scene.site().stalledCount() > 0; }));
    const auto pressAgain = row.pressAgain ? row.pressAgain : row.press;
    pressAgain(scene);
    // Gives a wrongly sent second write time to reach the site; counting right after the press
    // could miss it.
    ASSERT_TRUE(test::waitUntilSettled(scene.site()));
    EXPECT_EQ(writes(scene, row), before + 1) << "a second press sent the write again";

    // The route is restored before the held request is released, otherwise a further request made
    // on release would stall again and the control would never become idle.
    scene.site().on(row.heldMethod, row.heldPath, row.heldAnswer);
    scene.site().answerStalled(row.heldAnswer);
    ASSERT_TRUE(test::waitUntil([&] { return row.idle(scene); })) << "still busy";
    ASSERT_TRUE(test::waitUntilSettled(scene.site()));
    // Catches a press that was queued while busy and sent on release, which the count taken during
    // the hold would not show.
    EXPECT_EQ(writes(scene, row), before + 1) << "sent again by the time the control is free";
    if (!row.writesAgain)
        return;
    pressAgain(scene);
    // Waits for at least two writes, so a double send also gets past this line and is then caught
    // by the exact count below. From 0 writes, the expected total is 2.
    ASSERT_TRUE(test::waitUntil([&] { return writes(scene, row) >= before + 2; }));
    ASSERT_TRUE(test::waitUntil([&] { return row.idle(scene); }));
    ASSERT_TRUE(test::waitUntilSettled(scene.site()));
    EXPECT_EQ(writes(scene, row), before + 2) << "a free control's press sends once";
}

// Each row becomes a test of its own, named after the row, as in Writes/OneSettingsWritePerPress
// ending in /CompanyDetailsSave. A new write is covered by adding its row here.
INSTANTIATE_TEST_SUITE_P(
    Writes, OneSettingsWritePerPress,
    ::testing::Values(companyDetailsSave(),
                      aiProviderAction("AiProviderSave", AiSettingsRepository::savePath,
                                       &AiProviderTile::saveButton),
                      aiProviderAction("AiProviderUseByDefault",
                                       AiSettingsRepository::setDefaultPath,
                                       &AiProviderTile::useByDefaultButton),
                      aiProviderAction("AiProviderTestConnection", AiSettingsRepository::testPath,
                                       &AiProviderTile::testButton),
                      teamRestoreAccess(), notificationsMarkAllRead(), profileSignOut(),
                      registerSendCodeAgain()),
    [](const auto &info) { return std::string(info.param.name); });

// The keyboard user who saved is where they were when the save has landed.
TEST_F(WriteScreenTest, TheFocusComesBackToTheSaveButtonOnceTheDetailsHaveLanded)
{
    const Row row = companyDetailsSave();
    Scene scene;
    open(scene, row);
    // A widget has keyboard focus only while its window is active, so activation is awaited before
    // the focus is set.
    QApplication::setActiveWindow(scene.screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(scene.screen.get()));
    // The pointer is kept through the whole save, so this test also relies on the form keeping the
    // same button while the details are read again.
    BusyButton *save = scene.as<CompanyDetailsScreen>()->form()->saveButton();
    save->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(save->hasFocus());

    scene.site().on("GET", companyRead, FakeReply::stall());
    // Pressed by keyboard, as the case is about a user who never touches the mouse.
    QTest::keyClick(save, Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return scene.site().stalledCount() > 0; }));
    // Qt takes the focus away from a widget that is disabled, so the focus found at the end has to
    // have been given back on purpose.
    EXPECT_FALSE(save->isEnabled());
    scene.site().on("GET", companyRead, FakeReply::message(company()));
    scene.site().answerStalled(FakeReply::message(company()));
    // Enabled again only after the held read is answered, so the focus is checked once the details
    // have landed and not merely after the save.
    ASSERT_TRUE(test::waitUntil([&] { return save->isEnabled(); }));
    EXPECT_EQ(QApplication::focusWidget(), save);
}

} // namespace tavrik::test::settings_write_per_press_test
