/*
 * Checks the notifications feature from the JSON row up to the window: the loose reading of a row,
 * the location a record leads to, and the screen itself against a fake site. The screen tests
 * share a fixture that sets the usual routes, builds the container and the screen in show, and
 * waits for the first reads. A test then presses keys or the mouse and compares the requests the
 * site recorded, the router's location and the state of the rows. Replies can be replaced at any
 * point, and the unread member feeds the count reply, so a test steers what the next read brings.
 */
#include "features/notifications/presentation/notifications_screen.h"

#include "core/api/http_client.h"
#include "core/api/http_client_providers.h"
#include "core/auth/session_controller.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/motion/swipe_drag.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_view.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/dashboard/presentation/notifications_bell.h"
#include "features/notifications/application/notifications_controller.h"
#include "features/notifications/application/unread_notifications_provider.h"
#include "features/notifications/data/notification_repository.h"
#include "features/notifications/presentation/notification_destination.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "support/fake_site.h"
#include "support/interface_language.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/shown_text.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::notifications_test {

const QString listRoute = QStringLiteral("/api/resource/Notification Log");
const QString countRoute = QStringLiteral("/api/method/frappe.client.get_count");
const QString markRoute = QStringLiteral(
    "/api/method/frappe.desk.doctype.notification_log.notification_log.mark_as_read");
const QString markAllRoute = QStringLiteral(
    "/api/method/frappe.desk.doctype.notification_log.notification_log.mark_all_as_read");
const QString user = QStringLiteral("anna@tavrik.kz");

// Text that does not parse gives an empty object, so a slip in a test's JSON shows up as missing
// fields and not as a parse error.
QJsonObject row(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

struct ReadCase
{
    const char *name;
    const char *json;
    bool read;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the bytes of the struct.
void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReadFlag : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadFlag, OnlyTrueOneAndTheTextOneAreRead)
{
    EXPECT_EQ(NotificationRepository::fromJson(row(GetParam().json)).read, GetParam().read);
}

// The text "1" counts as read but the text "true" does not, and an absent or null flag leaves the
// notification unread. A looser conversion, such as taking every non-empty text for true, would
// break the TextZero and TextTrue rows.
const ReadCase readCases[] = {
    {"True", R"({"name":"n","read":true})", true},
    {"One", R"({"name":"n","read":1})", true},
    {"TextOne", R"({"name":"n","read":"1"})", true},
    {"False", R"({"name":"n","read":false})", false},
    {"Zero", R"({"name":"n","read":0})", false},
    {"TextZero", R"({"name":"n","read":"0"})", false},
    {"TextTrue", R"({"name":"n","read":"true"})", false},
    {"Absent", R"({"name":"n"})", false},
    {"Null", R"({"name":"n","read":null})", false},
};

// The name becomes the end of the test's own name, as in
// Table/ReadFlag.OnlyTrueOneAndTheTextOneAreRead/TextOne, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReadFlag, ::testing::ValuesIn(readCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NotificationReader, ReadsTheRowLoosely)
{
    // The subject holds tags, a line break followed by a space, and two entities. The expected
    // text has the tags dropped, the entities decoded and each run of white space, the
    // non-breaking space included, turned into one plain space. The document type loses its outer
    // blanks, and a sender made of blanks alone counts as none.
    const AppNotification n = NotificationRepository::fromJson(row(R"({
        "name":"NL-1","type":"Mention","subject":"<b>Olga</b> mentioned you in\n <i>CRM Lead</i>&nbsp;&amp; more",
        "document_type":" CRM Lead ","document_name":"LEAD-7","from_user":"  ","creation":"2026-03-05 14:30:00.123"})"));
    EXPECT_EQ(n.name, QStringLiteral("NL-1"));
    EXPECT_EQ(n.type, NotificationType::mention);
    EXPECT_EQ(n.subject, QStringLiteral("Olga mentioned you in CRM Lead & more"));
    EXPECT_EQ(n.documentType, QStringLiteral("CRM Lead"));
    EXPECT_EQ(n.documentName, QStringLiteral("LEAD-7"));
    EXPECT_EQ(n.fromUser, std::nullopt);
    // An assertion that stops the test, since the next line reads through the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(n.creation.has_value());
    EXPECT_EQ(n.creation->time().hour(), 14);

    // Wrong kinds of value are not treated alike: the number 7 as a name becomes the text "7",
    // while the number 5 as a subject becomes an empty text. A type that is not known falls to
    // alert, and a time that cannot be read is left out without losing the row.
    const AppNotification loose = NotificationRepository::fromJson(
        row(R"({"name":7,"type":"Energy","subject":5,"creation":"soon"})"));
    EXPECT_EQ(loose.name, QStringLiteral("7"));
    EXPECT_EQ(loose.type, NotificationType::alert);
    EXPECT_EQ(loose.subject, QString());
    EXPECT_EQ(loose.creation, std::nullopt);
    EXPECT_EQ(NotificationRepository::fromJson(row(R"({"name":"n"})")).type,
              NotificationType::alert);
    EXPECT_EQ(NotificationRepository::fromJson(row(R"({"name":"n","type":"alert"})")).type,
              NotificationType::alert);
    // A type that is no text is unreadable: the alert kind, not a failed page.
    EXPECT_EQ(NotificationRepository::fromJson(row(R"({"name":"n","type":3})")).type,
              NotificationType::alert);
}

TEST(NotificationDestination, OnlyCrmRecordsWithAName)
{
    // The slash is there on purpose: it has to come out as %2F, because left as it is "L/1" would
    // read as two segments of the path.
    AppNotification n;
    n.documentName = QStringLiteral("L/1");
    for (const auto &[type, expected] :
         {std::pair{"CRM Lead", "/sales/lead/L%2F1"}, std::pair{"CRM Deal", "/sales/deal/L%2F1"},
          std::pair{"CRM Organization", "/sales/customer/L%2F1"}, std::pair{"ToDo", ""}}) {
        n.documentType = QString::fromUtf8(type);
        const std::optional<QString> destination = notificationDestination(n);
        EXPECT_EQ(destination.value_or(QString()), QString::fromUtf8(expected)) << type;
    }
    // The type alone is not enough: a lead without a document name has no record to open.
    n.documentName.reset();
    n.documentType = QStringLiteral("CRM Lead");
    EXPECT_EQ(notificationDestination(n), std::nullopt);
}

FrappeClient clientOf(const FakeSite &site)
{
    HttpClientOptions options;
    options.baseUrl = site.url();
    return FrappeClient(HttpClient::create(options));
}

// Row i is called NL-i and points at LEAD-i, so a request or a location tells which row it came
// from: row 1 is marked by "NL-1" and opens "/sales/lead/LEAD-1". The read flag goes out as the
// number 0 or 1, not as a JSON boolean.
QJsonObject notification(int i, bool read, const QString &type = QStringLiteral("CRM Lead"))
{
    return {{"name", QStringLiteral("NL-%1").arg(i)},
            {"type", "Assignment"},
            {"subject", QStringLiteral("Lead %1 was assigned to you").arg(i)},
            {"document_type", type},
            {"document_name", QStringLiteral("LEAD-%1").arg(i)},
            {"read", read ? 1 : 0},
            {"creation", "2026-03-05 14:30:00"}};
}

class NotificationsScreenTest : public ThemedTest
{
protected:
    // Members are destroyed in reverse order: the screen goes before the container and the router
    // it was given, and these go before the site that the client talks to. Keep this order when
    // adding a member that refers to another.
    ReducedMotion still{true};
    FakeSite site;
    Router router{RouteTable::application(), {}, QStringLiteral("/dashboard/notifications")};
    std::unique_ptr<Container> container;
    std::unique_ptr<NotificationsScreen> screen;
    // What the site answers to a count. It is not derived from the rows, so a test lowers it by
    // hand before an action that should leave fewer unread; the 2 agrees with the rows given in
    // SetUp.
    int unread = 2;
    QString language = QStringLiteral("en");

    void SetUp() override
    {
        ThemedTest::SetUp();
        // The handler looks at the member for each request, so assigning unread is enough to
        // change the next answer. A ready-made reply would keep the 2 for the whole test.
        site.on("GET", countRoute,
                [this](const RecordedRequest &) { return FakeReply::message(unread); });
        site.on("GET", listRoute,
                FakeReply::data(QJsonArray{notification(1, false), notification(2, true),
                                           notification(3, false, "ToDo")}));
    }

    // Builds the screen for the given session, or for the signed-in user when none is passed; that
    // default is made in the body because a default argument cannot use the member site. The
    // language and any special list route have to be set before the call, since the container and
    // the first reads take them up here.
    void show(std::optional<Session> session = std::nullopt, QSize size = {720, 800})
    {
        if (!session)
            session = Session{site.url(), SessionCredentials{user, QStringLiteral("sid")}};
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            deviceLanguagesProvider.overrideWithValue(QStringList{language}),
            frappeClientProvider.overrideWithValue(clientOf(site)),
            sessionValueProvider.overrideWithValue(*session)});
        screen = std::make_unique<NotificationsScreen>(*container, router);
        screen->resize(size);
        screen->show();
        settle();
    }

    // Waits until neither the list nor the count is loading, then lets the widgets handle what is
    // queued. A provider whose next read has not begun is not loading either, so a test that
    // expects a new read first waits for its request and settles afterwards.
    void settle()
    {
        waitUntil([this] {
            return !container->read(notificationsControllerProvider).isLoading() &&
                   !container->read(unreadNotificationsProvider).isLoading();
        });
        drainEvents(5);
    }

    PagedRowsView *rows() const { return screen->list()->rowsView(); }
    // The rectangle is in the coordinates of the viewport, which is why the mouse events below go
    // to the viewport and not to the view.
    QRect rowRect(int row) const { return rows()->visualRect(rows()->model()->index(row, 0)); }
    const AppNotification &rowAt(int i) const { return screen->list()->items().at(i).notification; }
};

TEST_F(NotificationsScreenTest, ListsTheUsersNotificationsAndCountsTheUnread)
{
    show();
    ASSERT_EQ(screen->list()->items().size(), 3);
    const RecordedRequest list = site.requestsTo(listRoute).first();
    // The filter carries the user of the session given to show, so the site is asked for this
    // user's rows and no others.
    EXPECT_EQ(list.queryValue("filters"), QStringLiteral(R"([["for_user","=","anna@tavrik.kz"]])"));
    EXPECT_EQ(list.queryValue("order_by"), QStringLiteral("creation desc"));
    EXPECT_EQ(list.queryValue("limit_page_length"), QStringLiteral("20"));
    EXPECT_EQ(
        list.queryValue("fields"),
        QStringLiteral(
            R"(["name","type","subject","document_type","document_name","from_user","read","creation"])"));
    // The count is asked of the site with read = 0 added to the user filter, not added up from the
    // loaded rows. Unread notifications beyond the first page of 20 therefore count too.
    const RecordedRequest count = site.requestsTo(countRoute).first();
    EXPECT_EQ(count.queryValue("doctype"), QStringLiteral("Notification Log"));
    EXPECT_EQ(count.queryValue("filters"),
              QStringLiteral(R"([["for_user","=","anna@tavrik.kz"],["read","=",0]])"));
    EXPECT_TRUE(screen->markAllButton()->isVisible());
}

TEST_F(NotificationsScreenTest, ClickingAnUnreadLeadMarksItReadThenOpensIt)
{
    show();
    site.on("POST", markRoute, FakeReply::message(QJsonValue()));
    // Drops the requests of the first load; a count request seen from here on can only be the one
    // that follows the marking.
    site.clearRequests();
    unread = 1;
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    // The count is fetched anew once the marking was answered.
    waitUntil([this] { return !site.requestsTo(countRoute).isEmpty(); });
    ASSERT_EQ(site.requestsTo(markRoute).size(), 1);
    EXPECT_EQ(site.requestsTo(markRoute).first().json(), QJsonObject({{"docname", "NL-1"}}));
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/sales/lead/LEAD-1"));
    EXPECT_TRUE(rowAt(0).read);
    // The number of count requests is compared after everything has come to rest, because a
    // second, needless one would arrive late and slip past an earlier check.
    settle();
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(countRoute).size(), 1);
}

TEST_F(NotificationsScreenTest, OfflineTheLeadOpensAtOnceAndOnlyOnce)
{
    show();
    site.on("POST", markRoute, FakeReply::stall()); // no answer until the time-out
    // Counts each change of location. The first opening makes 1, going back makes 2 and opening
    // the row again makes 3, so a navigation too many shows in the total even when the location
    // looks right.
    int navigations = 0;
    QObject::connect(&router, &Router::changed, [&navigations] { ++navigations; });
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    // Compared straight after the click, with no wait: the lead has to open while the marking is
    // still without an answer. Opening it after the reply would leave the user waiting for the
    // time-out.
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/sales/lead/LEAD-1"));
    ASSERT_TRUE(waitUntil([this] { return site.stalledCount() == 1; }));
    // The second press of a double click: the lead is on top already.
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    EXPECT_EQ(navigations, 1);
    // Back while the marking still waits: the row opens again at once (a press past the
    // double-click interval), and the marking on its way is not sent a second time.
    ASSERT_TRUE(router.pop());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/sales/lead/LEAD-1"));
    EXPECT_EQ(navigations, 3);
    // The refusal comes when the lead is already open. The row must return to unread, yet the
    // location must not move again, so the total stays at 3; and three presses on the row have led
    // to one marking request.
    site.answerStalled(FakeReply::failure(500, "Exception"));
    waitUntil([this] { return !rowAt(0).read; });
    settle();
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(navigations, 3);
    EXPECT_EQ(site.requestsTo(markRoute).size(), 1);
}

TEST_F(NotificationsScreenTest, AReadNotificationSendsNothingAndStillOpens)
{
    show();
    // From here on any request at all fails the test, so those made by show have to leave the
    // record first.
    site.clearRequests();
    rows()->setFocus();
    // Index 1 is NL-2, the read row. It is opened with Return, so the keyboard way is covered as
    // well as the mouse.
    rows()->setCurrentIndex(rows()->model()->index(1, 0));
    QTest::keyClick(rows(), Qt::Key_Return);
    waitUntil([this] { return router.currentLocation().path != "/dashboard/notifications"; });
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/sales/lead/LEAD-2"));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requests().isEmpty());
}

TEST_F(NotificationsScreenTest, ARefusalLeavesTheRowUnreadAndRefetchesTheCount)
{
    show();
    site.on("POST", markRoute, FakeReply::failure(500, "Exception"));
    site.clearRequests();
    // Another document type: nothing is opened either way.
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rowRect(2).center());
    // Waits for the request before settling: right after the click the count is not loading yet,
    // and settle could return too early. The count is asked again although the marking failed, so
    // it follows the site's answer and not a guess made on the press.
    waitUntil([this] { return site.requestsTo(countRoute).size() == 1; });
    settle();
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(markRoute).size(), 1);
    EXPECT_FALSE(rowAt(2).read);
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/dashboard/notifications"));
}

TEST_F(NotificationsScreenTest, ARefusalRestoresOnlyItsOwnRow)
{
    show();
    // The first waits and is then refused; the second, started later, is accepted meanwhile.
    site.on("POST", markRoute, [](const RecordedRequest &request) {
        // Decides by the name in the request and not by the order of arrival, since the two
        // markings race each other to the site.
        return request.json().value("docname") == QStringLiteral("NL-1")
                   ? FakeReply::stall()
                   : FakeReply::message(QJsonValue());
    });
    auto &controller = container->notifier(notificationsControllerProvider);
    // Held in a variable and not awaited, so this marking stays on its way while the second one
    // runs to its end.
    auto first = controller.markRead(rowAt(0));
    awaitTask(controller.markRead(rowAt(2)));
    // Row 0 is shown as read before its answer has come, which is why a refusal has something to
    // take back.
    EXPECT_TRUE(rowAt(0).read);
    EXPECT_TRUE(rowAt(2).read);
    // The two go over connections of their own: the first may reach the site after the second.
    ASSERT_TRUE(waitUntil([this] { return site.stalledCount() == 1; }));
    site.answerStalled(FakeReply::failure(500, "Exception"));
    waitUntil([this] { return !rowAt(0).read; });
    // Only the refused row goes back. Restoring a copy of the whole list taken when the first
    // marking began would also undo the second, which the site accepted.
    EXPECT_FALSE(rowAt(0).read);
    EXPECT_TRUE(rowAt(2).read);
}

TEST_F(NotificationsScreenTest, MarkAllReadPostsThenFetchesCountAndFirstPage)
{
    show();
    site.on("POST", markAllRoute, FakeReply::message(QJsonValue()));
    site.clearRequests();
    unread = 0;
    QTest::mouseClick(screen->markAllButton(), Qt::LeftButton);
    waitUntil([this] { return site.requestsTo(listRoute).size() == 1; });
    settle();
    QStringList log = site.log();
    // The marking, the count and the list make three. The marking must be the first, because a
    // read sent before it could bring back the old state; which of the two reads goes first is
    // left open.
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.first(), "POST " + markAllRoute);
    EXPECT_TRUE(log.contains("GET " + countRoute));
    // The reading starts again at offset 0 and does not carry on from the rows already loaded.
    EXPECT_EQ(site.requestsTo(listRoute).first().queryValue("limit_start"), QStringLiteral("0"));
    EXPECT_FALSE(screen->markAllButton()->isVisible());
}

// "Mark all read" by the keyboard: the button goes once nothing is unread, and the focus with it
// goes to the list, on its first row with the ring shown, where the next key acts: not to a
// nameless place the user cannot see.
TEST_F(NotificationsScreenTest, MarkAllByTheKeyboardLeavesTheFocusOnTheListsFirstRow)
{
    show();
    // Keyboard focus belongs to the active window, so without this step the focus widget asked for
    // below could be none at all.
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    site.on("POST", markAllRoute, FakeReply::message(QJsonValue()));
    unread = 0;
    QPushButton *markAll = screen->markAllButton();
    markAll->setFocus(Qt::TabFocusReason);
    QTest::keyClick(markAll, Qt::Key_Space);
    // Hidden means that the count has reached zero, enabled that the command has ended. Both are
    // awaited, as the focus may still move between the two.
    ASSERT_TRUE(waitUntil([&] { return !markAll->isVisible() && markAll->isEnabled(); }));
    settle();

    QWidget *focused = QApplication::focusWidget();
    // The comparison stops the test on failure and names the class that has the focus, or
    // "nothing" when no widget has it; the message checks for null before it asks.
    ASSERT_EQ(focused, rows()) << "the focus is on "
                               << (focused ? focused->metaObject()->className() : "nothing");
    EXPECT_TRUE(focused->isVisible());
    EXPECT_EQ(rows()->currentIndex().row(), 0);
    EXPECT_TRUE(rows()->showsKeyboardFocus(0)) << "the first row shows no ring";
    EXPECT_FALSE(accessibleName(rows(), 0).isEmpty());
}

// The count (and with it "Mark all" and the dashboard's bell) is read again by F5 as well, and
// once all are marked.
TEST_F(NotificationsScreenTest, F5AndMarkAllReadTheUnreadCountAgain)
{
    show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    ASSERT_TRUE(screen->markAllButton()->isVisible());
    rows()->setFocus(Qt::TabFocusReason);
    unread = 0;
    QTest::keyClick(rows(), Qt::Key_F5);
    EXPECT_TRUE(waitUntil([this] { return !screen->markAllButton()->isVisible(); }))
        << "F5 left the count at 2";

    // The rows stay while they are read again: a second F5 before that reading ends is one
    // refresh at a time, and is not run.
    ASSERT_TRUE(waitUntil([this] { return !screen->list()->isRefreshing(); }));
    // The count rises from 0 to 4 with no marking on this side, so the button can come back only
    // through a count that was read anew.
    unread = 4;
    QTest::keyClick(rows(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([this] { return screen->markAllButton()->isVisible(); }));
    // The bell is made from the same container as the screen and gets no call from the test. Its
    // badge has to follow the screen's refresh and marking through the shared state alone.
    NotificationsBell bell(*container, QStringLiteral("Notifications"));
    ASSERT_TRUE(waitUntil([&] { return bell.badgeCount() == 4; }));
    site.on("POST", markAllRoute, FakeReply::message(QJsonValue()));
    unread = 0;
    QTest::mouseClick(screen->markAllButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return bell.badgeCount() == 0; }))
        << "the bell still shows " << bell.badgeCount();
}

enum class MarkAllFault { serverError, refusal, offline };

// One way of failing in one language, with the words the user must see. The refusal expects the
// same Russian text in all three languages, because it is the site's own message passed on as it
// came; the other two faults are worded by the application and follow the language.
struct MarkAllFailureCase
{
    const char *name;
    friend void PrintTo(const MarkAllFailureCase &c, std::ostream *out) { *out << c.name; }
    MarkAllFault fault;
    const char *language;
    const char *told;
};

// Takes the parameter through WithParamInterface, because the screen fixture already derives from
// testing::Test and TestWithParam would bring in a second one.
class MarkAllFailure : public NotificationsScreenTest,
                       public ::testing::WithParamInterface<MarkAllFailureCase>
{
};

TEST_P(MarkAllFailure, ChangesNothingAndIsToldInTheMessageBar)
{
    // Set before show, which copies the language into the container; a later change would not
    // reach it.
    language = QString::fromUtf8(GetParam().language);
    const InterfaceLanguage interfaceLanguage(GetParam().language);
    show();
    // The offline case falls to the second reply too, but that one is not reached, since the site
    // is stopped before the press.
    site.on("POST", markAllRoute,
            GetParam().fault == MarkAllFault::serverError
                ? FakeReply::failure(500, "Exception")
                : FakeReply::failure(417, "frappe.exceptions.ValidationError",
                                     {QStringLiteral("Уведомления сейчас недоступны")}));
    site.clearRequests();
    // Stopped after the first load and after the record is cleared: the rows and the count are
    // needed on the screen, and the log has to be empty for the offline case to prove that nothing
    // arrived.
    if (GetParam().fault == MarkAllFault::offline)
        site.stop(); // the computer reaches no server
    QTest::mouseClick(screen->markAllButton(), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] { return AppFeedback::current(screen.get()) != nullptr; }));
    EXPECT_EQ(AppFeedback::current(screen.get())->message(), QString::fromUtf8(GetParam().told));
    ASSERT_TRUE(waitUntil([&] { return screen->markAllButton()->isEnabled(); }));
    ASSERT_TRUE(waitUntilSettled(site));
    // A failure leads to no reading: the log holds the POST alone, or nothing when offline. The
    // rows stay unread and the button stays, so the user can try again.
    EXPECT_EQ(site.log(), GetParam().fault == MarkAllFault::offline
                              ? QStringList()
                              : QStringList{"POST " + markAllRoute});
    EXPECT_EQ(screen->list()->items().size(), 3);
    EXPECT_FALSE(rowAt(0).read);
    EXPECT_TRUE(screen->markAllButton()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MarkAllFailure,
    ::testing::Values(
        MarkAllFailureCase{"ServerErrorEn", MarkAllFault::serverError, "en",
                           "Server error. Please try again later."},
        MarkAllFailureCase{"ServerErrorKk", MarkAllFault::serverError, "kk",
                           "Сервер қатесі. Кейінірек қайталап көріңіз."},
        MarkAllFailureCase{"ServerErrorRu", MarkAllFault::serverError, "ru",
                           "Ошибка сервера. Попробуйте ещё раз позже."},
        MarkAllFailureCase{"RefusalEn", MarkAllFault::refusal, "en",
                           "Уведомления сейчас недоступны"},
        MarkAllFailureCase{"RefusalKk", MarkAllFault::refusal, "kk",
                           "Уведомления сейчас недоступны"},
        MarkAllFailureCase{"RefusalRu", MarkAllFault::refusal, "ru",
                           "Уведомления сейчас недоступны"},
        MarkAllFailureCase{"OfflineEn", MarkAllFault::offline, "en",
                           "No connection to the server."},
        MarkAllFailureCase{"OfflineKk", MarkAllFault::offline, "kk", "Сервермен байланыс жоқ."},
        MarkAllFailureCase{"OfflineRu", MarkAllFault::offline, "ru", "Нет связи с сервером."}),
    [](const ::testing::TestParamInfo<MarkAllFailureCase> &info) { return info.param.name; });

TEST_F(NotificationsScreenTest, ATypeThatIsNoTextShowsItsRowAsAnAlert)
{
    // Replaces the route before show, so the very first page holds both odd rows. One unreadable
    // type must cost neither its row nor the whole page.
    site.on("GET", listRoute,
            FakeReply::data(
                QJsonArray{row(R"({"name":"n","type":4})"), row(R"({"name":"m","type":null})")}));
    show();
    EXPECT_EQ(qobject_cast<ErrorView *>(screen->list()->currentView()), nullptr);
    ASSERT_EQ(screen->list()->items().size(), 2);
    EXPECT_EQ(rowAt(0).type, NotificationType::alert);
    EXPECT_EQ(rowAt(1).type, NotificationType::alert);
}

TEST_F(NotificationsScreenTest, SignedOutShowsNothingAndCountsZero)
{
    show(Session{site.url(), std::nullopt});
    EXPECT_EQ(screen->list()->face(), PagedListViewBase::Face::empty);
    // The -1 stands for "no value", so a provider that is still loading or has failed does not
    // pass for a count of zero.
    EXPECT_EQ(container->read(unreadNotificationsProvider).valueOrNull()
                  ? *container->read(unreadNotificationsProvider).valueOrNull()
                  : -1,
              0);
    ASSERT_TRUE(waitUntilSettled(site));
    // Signed out, the zero is known without asking: neither the list nor the count may go to the
    // site.
    EXPECT_TRUE(site.requests().isEmpty());
    EXPECT_FALSE(screen->markAllButton()->isVisible());
}

TEST_F(NotificationsScreenTest, DraggingAnUnreadCardPastTheThresholdMarksItAndSpringsBack)
{
    show();
    site.on("POST", markRoute, FakeReply::message(QJsonValue()));
    site.clearRequests();
    const QRect box = rowRect(0);
    const QPoint start(box.left() + 30, box.center().y());
    QTest::mousePress(rows()->viewport(), Qt::LeftButton, {}, start);
    // The pointer moves right in ten steps, from 20 to 380, with 2 pixels of drift downwards, and
    // is let go at 400. The drag is looked at while the button is still down, since the release
    // sends the card back.
    for (int dx = 20; dx <= 400; dx += 40)
        QTest::mouseMove(rows()->viewport(), start + QPoint(dx, 2));
    EXPECT_TRUE(rows()->swipeDrag().isDragging());
    EXPECT_GT(rows()->swipeTranslation(0), 0.0);
    keepPicture(screen.get(), QStringLiteral("tavrik-notifications-drag"));
    QTest::mouseRelease(rows()->viewport(), Qt::LeftButton, {}, start + QPoint(400, 2));
    waitUntil([this] { return site.requestsTo(markRoute).size() == 1; });
    settle();
    // The card is back in its place and marked, and all three rows are still there: the swipe
    // marks a notification and does not remove it.
    EXPECT_EQ(rows()->swipeTranslation(0), 0.0);
    EXPECT_TRUE(rowAt(0).read);
    EXPECT_EQ(screen->list()->items().size(), 3);
    // A swipe is no tap: nothing opened.
    EXPECT_EQ(router.currentLocation().toString(), QStringLiteral("/dashboard/notifications"));

    // A short drag springs back without marking, and a read card does not move at all.
    site.clearRequests();
    // Index 2 is still unread, so the marking could happen here; 80 pixels are too short a way for
    // it.
    const QRect third = rowRect(2);
    const QPoint from(third.left() + 30, third.center().y());
    QTest::mousePress(rows()->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(rows()->viewport(), from + QPoint(40, 0));
    QTest::mouseMove(rows()->viewport(), from + QPoint(80, 0));
    QTest::mouseRelease(rows()->viewport(), Qt::LeftButton, {}, from + QPoint(80, 0));
    // Index 1 is already read. It is pulled 200 pixels, well past the 80 of the short drag, so the
    // distance cannot be what keeps it still.
    const QPoint readRow(rowRect(1).left() + 30, rowRect(1).center().y());
    QTest::mousePress(rows()->viewport(), Qt::LeftButton, {}, readRow);
    QTest::mouseMove(rows()->viewport(), readRow + QPoint(200, 0));
    EXPECT_FALSE(rows()->swipeDrag().isDragging());
    QTest::mouseRelease(rows()->viewport(), Qt::LeftButton, {}, readRow + QPoint(200, 0));
    // That something was not sent can be told only once the site is quiet, hence the wait before
    // the check.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(markRoute).isEmpty());
}

TEST_F(NotificationsScreenTest, TheMenuKeyOffersMarkAsReadOnUnreadRows)
{
    show();
    site.on("POST", markRoute, FakeReply::message(QJsonValue()));
    rows()->setFocus();
    rows()->setCurrentIndex(rows()->model()->index(0, 0));
    // What the window makes of the Menu key.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(rows(), &menuKey);
    drainEvents();
    // The menu and its entry are found by object name, so the wording is compared apart from them
    // and a changed text fails on its own line.
    auto *menu = screen->findChild<QMenu *>(QStringLiteral("pagedListRowMenu"));
    ASSERT_NE(menu, nullptr);
    auto *action = menu->findChild<QAction *>(QStringLiteral("notificationsMarkRead"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Mark as read"));
    // Triggering an action from code does not close its menu as a click would, so the menu is
    // closed by hand.
    action->trigger();
    menu->close();
    waitUntil([this] { return site.requestsTo(markRoute).size() == 1; });
    EXPECT_TRUE(rowAt(0).read);
}

// Seven cards, one of them long, in both themes, narrow and wide: nothing cut, outside its
// parent, scrolling sideways or faint.
TEST_F(NotificationsScreenTest, TheCardsFitBothWidthsInBothThemes)
{
    // The even ones, NL-0, NL-2 and NL-4, are read and the others unread, so both looks of a card
    // are on the screen. The seventh has a subject and a document name too long for its width.
    QJsonArray rowsJson;
    for (int i = 0; i < 6; ++i)
        rowsJson.append(notification(i, i % 2 == 0));
    rowsJson.append(row(
        R"({"name":"long","type":"Mention","read":0,"subject":"A very long subject that should wrap on the narrow window and be cut with an ellipsis after the second line, since nobody reads a novel in a notification card anyway, do they?","document_name":"CRM-DEAL-2026-000123-with-a-long-name-that-is-cut"})"));
    site.on("GET", listRoute, FakeReply::data(rowsJson));
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1100}) {
            // Each of the four pairs of theme and width gets a newly made screen after the theme
            // is installed. The tag tells them apart, as in "tavrik-notifications-dark-700".
            show(std::nullopt, {width, 900});
            EXPECT_EQ(screen->list()->items().size(), 7);
            const QString tag = QStringLiteral("tavrik-notifications-%1-%2")
                                    .arg(dark ? "dark" : "light")
                                    .arg(width);
            test::expectLaidOut(*screen, tag);
        }
    }
}

} // namespace tavrik::test::notifications_test
