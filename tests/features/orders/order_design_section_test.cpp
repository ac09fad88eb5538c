/*
 * Exercises the design block of an order page from its reads to its commands: assigning a
 * designer, attaching a file, accepting the drawings and opening the import page. Tests register
 * the site's replies first, then open the section, which gives a card once its reads have
 * succeeded, and then click controls by object name and compare the requests sent. Commands end
 * with the design being read again while the same card stays in place, so several tests compare
 * the card's pointer or count the task reads. The site, clock, router and container come from the
 * shared fixture, and a loop that needs a fresh state builds a new container for each case.
 */
#include "features/orders/data/order_design_repository.h"
#include "features/orders/presentation/order_design_section.h"
#include "features/team/application/team_providers.h"

#include "features/orders/order_section_fixture.h"

#include "core/design/layout/vertical_scroll.h"
#include "core/design/theme/design_strings.h"
#include "core/navigation/location.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Attaching posts to the same route that lists the files, so a test looking for attachments has to
// filter by method.
const QString fileRoute = QStringLiteral("/api/resource/File");
const QString assignRoute = "/api/method/" + OrderDesignRepository::assignPath;
const QString deliverRoute = "/api/method/" + OrderDesignRepository::deliverPath;

// The default due day lies after the day the due date picker treats as today, 1 March 2025, so a
// plain open task is not overdue unless a test moves the clock.
QJsonObject taskRow(const QString &status, const QString &due = QStringLiteral("2025-03-14"),
                    const QString &assignee = QStringLiteral("dana@tavrik.kz"))
{
    return {{"name", "TASK-1"}, {"title", "Дизайн"}, {"assigned_to", assignee},
            {"due_date", due},  {"status", status},  {"creation", "2025-02-01 10:00:00"}};
}

QJsonObject fileRow(const QString &name, const QString &fileName)
{
    return {{"name", name}, {"file_name", fileName}, {"file_url", "/private/files/" + fileName}};
}

class OrderDesignSectionTest : public OrderSectionTest
{
protected:
    // Set by open(), or by a test that places the section itself; it is null until then.
    OrderDesignSection *section = nullptr;

    // Has to run before the section is opened or read again, since it only sets the replies for
    // later requests. Calling it again replaces both lists.
    void serve(const QJsonArray &tasks, const QJsonArray &files = {})
    {
        site.on("GET", taskRoute, FakeReply::data(tasks));
        site.on("GET", fileRoute, FakeReply::data(files));
    }

    // The card exists only after the design has been read, hence the wait. Null means that it
    // never appeared, so callers assert on the result before using it.
    OrderDesignCard *open(const QString &order = QStringLiteral("SO-0042"))
    {
        section = place(new OrderDesignSection(*container, router, orderNamed(order)));
        if (!waitUntil([&] { return section->card() != nullptr; }))
            return nullptr;
        return section->card();
    }

    // Opens the form and picks a day in its date picker.
    void fillForm(const QDate &day)
    {
        // The form comes first because the date button belongs to it, and the day can be picked
        // only once that button has opened the picker.
        click("designOpenForm");
        click("designPickDate");
        pickDay(day);
    }
};

TEST_F(OrderDesignSectionTest, ReadsTheNewestDesignTaskThenTheFiles)
{
    serve({}, {});
    serveStaff({});
    ASSERT_NE(open(), nullptr);
    const QList<RecordedRequest> tasks = site.requestsTo(taskRoute);
    const QList<RecordedRequest> files = site.requestsTo(fileRoute);
    // One request of each kind is asserted here because first() is called on both lists below and
    // needs an element.
    ASSERT_EQ(tasks.size(), 1);
    ASSERT_EQ(files.size(), 1);
    QStringList paths;
    // The order is taken from the full request log, as the per-route lists do not show which route
    // was asked first.
    for (const RecordedRequest &request : site.requests())
        paths.append(request.path);
    EXPECT_LT(paths.indexOf(taskRoute), paths.indexOf(fileRoute));
    // The title filter matters because only one row is asked for, newest first: without it a later
    // installation task would be that row and hide the design task.
    EXPECT_EQ(filtersOf(tasks.first()),
              (QStringList{R"(["reference_doctype","=","Sales Order"])",
                           R"(["reference_docname","=","SO-0042"])",
                           R"(["title","not like","Монтаж по заказу%"])"}));
    EXPECT_EQ(tasks.first().queryValue("order_by"), "creation desc");
    EXPECT_EQ(tasks.first().queryValue("limit_page_length"), "1");
    EXPECT_EQ(filtersOf(files.first()), (QStringList{R"(["attached_to_doctype","=","Sales Order"])",
                                                     R"(["attached_to_name","=","SO-0042"])"}));
    EXPECT_EQ(files.first().queryValue("limit_page_length"), "20");
}

TEST_F(OrderDesignSectionTest, ANewerInstallationTaskLeavesTheDesignAlone)
{
    // The site answers like the server: the newest task that the filters let through.
    site.on("GET", taskRoute, [](const RecordedRequest &request) {
        // The reply depends on the filter in the request. If the filter were dropped, the open
        // installation task would come back and the status, assignee and text checks below would
        // all fail.
        const bool withoutInstallation =
            filtersOf(request).contains(R"(["title","not like","Монтаж по заказу%"])");
        const QJsonObject installation{{"title", "Монтаж по заказу SO-0042"},
                                       {"status", "Open"},
                                       {"assigned_to", "crew@tavrik.kz"}};
        return FakeReply::data(
            QJsonArray{withoutInstallation ? taskRow("Completed") : installation});
    });
    site.on("GET", fileRoute, FakeReply::data(QJsonArray{fileRow("F-1", "kitchen.dxf")}));
    serveStaff({});
    OrderDesignCard *card = open();
    ASSERT_NE(card, nullptr);
    // A task status of "Completed" is read as delivered, and "Done" is shown as accepted in the
    // chip cases.
    EXPECT_EQ(card->design().status, OrderDesignStatus::delivered);
    EXPECT_EQ(card->design().assignedTo, std::optional<QString>("dana@tavrik.kz"));
    EXPECT_TRUE(textsIn(card).contains("Design accepted, drawings verified"));
    EXPECT_TRUE(textsIn(card).contains("Attached files (1):"));
}

TEST_F(OrderDesignSectionTest, ChipFollowsTheTaskAndItsDueDay)
{
    // The due day counts to its end: a task due on 14 March is in progress at 23:59 that day and
    // overdue at 00:00 on the 15th. A finished task stays accepted on 1 April, long past its due
    // day, and a row with an empty status reads as not assigned even though it names an assignee.
    const struct
    {
        const char *status;
        const char *due;
        QDateTime now;
        const char *chip;
    } cases[] = {
        {"", "", QDateTime(QDate(2025, 3, 20), QTime(9, 0)), "Not assigned"},
        {"Open", "2025-03-14", QDateTime(QDate(2025, 3, 14), QTime(23, 59)), "In progress"},
        {"Open", "2025-03-14", QDateTime(QDate(2025, 3, 15), QTime(0, 0)), "Overdue"},
        {"Done", "2025-03-14", QDateTime(QDate(2025, 4, 1), QTime(9, 0)), "Accepted"},
    };
    serveStaff({});
    for (const auto &c : cases) {
        // The clock is set before the container and the section are built, so the chip is worked
        // out for this case's moment from the start.
        clock.set(c.now);
        makeContainer();
        serve({taskRow(c.status, c.due)});
        OrderDesignCard *card = open();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(chipsIn(card), QStringList{c.chip}) << c.status << " " << c.due;
    }
}

// Nobody is given the design by default: untouched, the picker shows its prompt and the form
// names the missing designer; the member chosen is the one sent.
TEST_F(OrderDesignSectionTest, UntouchedPickerAssignsNobody)
{
    serve({});
    // Three members are served but the picker offers two: the disabled one is left out, while the
    // installer stays, so the role does not limit the choice.
    serveStaff({memberRow("off@tavrik.kz", "Off Duty", false),
                memberRow("dana@tavrik.kz", "Dana", true),
                memberRow("erlan@tavrik.kz", "Erlan", true, "installer")});
    site.on("POST", assignRoute, FakeReply::message(QJsonObject{{"task", "TASK-9"}}));
    OrderDesignCard *card = open();
    ASSERT_NE(card, nullptr);
    fillForm(QDate(2025, 3, 4));
    // Filled in by the wait below, because the drop-down appears only when the staff list has
    // arrived.
    QComboBox *choice = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (choice = shownChild<QComboBox>("staffPickerChoice")) != nullptr; }));
    ASSERT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->itemText(0), "Dana (Design engineer)");
    EXPECT_EQ(choice->itemText(1), "Erlan (Installer)");
    // Index -1 means that no member is selected, which is why the prompt shows and the first
    // submit is refused.
    EXPECT_EQ(choice->currentIndex(), -1);
    EXPECT_EQ(choice->placeholderText(), "Choose an employee");
    EXPECT_TRUE(textsIn(card).contains("Mar 4, 2025"));

    click("designSubmitAssign");
    EXPECT_EQ(shownError(), std::optional<QString>("Designer"));
    // Waiting for the site to settle gives a wrongly sent request time to arrive; checking at once
    // could pass too early.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(assignRoute).isEmpty());

    choosePerson(0);
    click("designSubmitAssign");
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(assignRoute).isEmpty(); }));
    // The whole body is compared, so the key order and the due date's form, 2025-03-04 for the day
    // picked, are fixed as well.
    EXPECT_EQ(site.requestsTo(assignRoute).first().body,
              R"({"sales_order":"SO-0042","designer":"dana@tavrik.kz","due_on":"2025-03-04"})");
    // Accepted: the form closes and the design is read again, the card staying meanwhile.
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(taskRoute).size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return !card->isFormOpen(); }));
    // The same pointer shows that the card was kept through the second read and not built anew.
    EXPECT_EQ(section->card(), card);
}

TEST_F(OrderDesignSectionTest, MissingDesignerOrDateSendsNothing)
{
    // Each case leaves out one of the two required parts, and the notice names the missing one.
    // With only a disabled member there is nobody to choose, yet the drop-down is still shown.
    const struct
    {
        const char *name;
        QJsonArray staff;
        bool pickDate;
        const char *notice;
    } cases[] = {
        {"nobody enabled", {memberRow("off@tavrik.kz", "Off", false)}, true, "Designer"},
        {"no date", {memberRow("dana@tavrik.kz", "Dana", true)}, false, "Specify drawing due date"},
    };
    for (const auto &c : cases) {
        makeContainer();
        serve({});
        serveStaff(c.staff);
        ASSERT_NE(open(), nullptr);
        click("designOpenForm");
        ASSERT_TRUE(waitUntil([&] { return shownChild<QComboBox>("staffPickerChoice"); }));
        // Only the part that the case is not about is filled in: the date when the designer is
        // missing, the designer when the date is.
        if (c.pickDate) {
            click("designPickDate");
            pickDay(QDate(2025, 3, 10));
        } else {
            choosePerson(0);
        }
        click("designSubmitAssign");
        EXPECT_EQ(shownError(), std::optional<QString>(c.notice)) << c.name;
        ASSERT_TRUE(waitUntilSettled(site));
        EXPECT_TRUE(site.requestsTo(assignRoute).isEmpty()) << c.name;
    }
}

// The form's fields are the same controls while the staff list is read: the designer's drop-down
// keeps the focus and the choice while the list is read again; a form opened while the list is
// read first waits on the day's button, and the drop-down takes the focus once it is there.
TEST_F(OrderDesignSectionTest, TheFormsFieldsKeepTheFocusWhileTheStaffLoad)
{
    const QJsonArray staff{memberRow("dana@tavrik.kz", "Dana", true),
                           memberRow("erlan@tavrik.kz", "Erlan", true, "installer")};
    serve({});
    serveStaff(staff);
    ASSERT_NE(open(), nullptr);
    // Qt reports a focus widget only for the active window, so the window must be active before
    // any focus can be checked.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    click("designOpenForm");
    // The guarded pointer turns null if the drop-down is destroyed, so a control rebuilt during
    // the second read would not pass for the same one.
    QPointer<QComboBox> choice;
    ASSERT_TRUE(waitUntil([&] {
        choice = shownChild<QComboBox>("staffPickerChoice");
        return choice && QApplication::focusWidget() == choice;
    }));
    choosePerson(1);
    // The stall is registered before the invalidation, so that the read it causes is held open and
    // the form can be examined while loading.
    site.on("GET", staffRoute, FakeReply::stall());
    container->invalidate(teamMembersProvider);
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    // Lets the loading state reach the form first; a check straight after the request could pass
    // before the fields had a chance to lose the focus.
    drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), choice.data()) << "while the list is read again";
    QJsonArray more = staff;
    more.append(memberRow("aruzhan@tavrik.kz", "Aruzhan", true));
    site.answerStalled(FakeReply::message(more));
    ASSERT_TRUE(waitUntil([&] { return !container->read(teamMembersProvider).isLoading(); }));
    drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), choice.data()) << "once it is read";
    ASSERT_NE(choice, nullptr);
    // The list grows from two to three and the choice is compared by its data, not its index, so
    // it must still be Erlan whatever the order of the new list.
    EXPECT_EQ(choice->count(), 3);
    EXPECT_EQ(choice->currentData().toString(), "erlan@tavrik.kz");

    // The second half starts over with a new container, so that this time the first staff read is
    // the one held open.
    makeContainer();
    serve({});
    site.on("GET", staffRoute, FakeReply::stall());
    ASSERT_NE(open(), nullptr);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The staff read must be under way when the form opens; otherwise the drop-down could be there
    // at once and take the focus directly.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    click("designOpenForm");
    EXPECT_EQ(QApplication::focusWidget(), button("designPickDate"));
    site.answerStalled(FakeReply::message(staff));
    EXPECT_TRUE(waitUntil([&] {
        return shownChild<QComboBox>("staffPickerChoice") &&
               QApplication::focusWidget() == shownChild<QComboBox>("staffPickerChoice");
    }));
}

TEST_F(OrderDesignSectionTest, AFailedStaffListTakesTheDesignerAsTyped)
{
    serve({});
    site.on("GET", staffRoute, FakeReply::failure(500, "Exception"));
    site.on("POST", assignRoute, FakeReply::message(QJsonObject{}));
    ASSERT_NE(open(), nullptr);
    click("designOpenForm");
    // When the staff list cannot be read, the form offers a plain text field in place of the
    // drop-down, so an assignment remains possible.
    ASSERT_TRUE(waitUntil(
        [&] { return button("designSubmitAssign") && shownChild<QLineEdit>("staffPickerText"); }));
    QTest::keyClicks(shownChild<QLineEdit>("staffPickerText"), " dana@tavrik.kz ");
    click("designPickDate");
    pickDay(QDate(2025, 3, 4));
    click("designSubmitAssign");
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(assignRoute).isEmpty(); }));
    // The typed text goes out unchanged, with the spaces at both ends, unlike the file name and
    // link in the attach form, which are trimmed.
    EXPECT_EQ(site.requestsTo(assignRoute).first().json().value("designer").toString(),
              " dana@tavrik.kz ");
}

TEST_F(OrderDesignSectionTest, DueDatePickerOffersTheNextYearFromTodayPlusThree)
{
    serve({});
    serveStaff({memberRow("dana@tavrik.kz", "Dana", true)});
    ASSERT_NE(open(), nullptr);
    click("designOpenForm");
    click("designPickDate");
    // The panel is looked up directly, not through pickDay, because its limits are examined and no
    // day is to be picked.
    auto *picker = window->findChild<DatePickerPanel *>();
    ASSERT_NE(picker, nullptr);
    // With today at 1 March 2025, the preset is three days on, 4 March; the range runs from today
    // to the same day a year later, 1 March 2026.
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2025, 3, 4));
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2025, 3, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2026, 3, 1));
    // Leaving with Escape must not take over the preset day, so the form still shows its prompt
    // for a date.
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_TRUE(textsIn(window.get()).contains("Specify drawing due date"));
}

TEST_F(OrderDesignSectionTest, AttachSendsTheFileInItsOrder)
{
    serve({taskRow("Open")});
    serveStaff({});
    site.on("POST", fileRoute, FakeReply::json(QJsonObject{{"data", fileRow("F-9", "a.dxf")}}));
    ASSERT_NE(open(), nullptr);
    // Both fields are trimmed. A blank link leaves file_url out of the body altogether, a filled
    // one adds it at the end, and a blank name sends nothing, which the null body marks.
    const struct
    {
        const char *name;
        const char *link;
        const char *body;
    } cases[] = {
        {"  plan.dxf ", "   ",
         R"({"file_name":"plan.dxf","attached_to_doctype":"Sales Order","attached_to_name":"SO-0042","is_private":1})"},
        {"plan.dxf", " https://x.kz/p.dxf ",
         R"({"file_name":"plan.dxf","attached_to_doctype":"Sales Order","attached_to_name":"SO-0042","is_private":1,"file_url":"https://x.kz/p.dxf"})"},
        {"   ", "https://x.kz/p.dxf", nullptr},
    };
    // Keeps only the attachments, since the file list is read from the same route after a
    // successful one.
    const auto posts = [&] {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : site.requestsTo(fileRoute))
            if (request.method == "POST")
                found.append(request);
        return found;
    };
    for (const auto &c : cases) {
        // Emptied for each case so that the first post found belongs to this case and not to the
        // one before.
        site.clearRequests();
        click("designAttach");
        auto *name = shownChild<QLineEdit>("designFileName");
        ASSERT_NE(name, nullptr);
        // The suggested name is built from the order's number; each case then overwrites it.
        EXPECT_EQ(name->text(), "чертёж_SO-0042.dxf");
        name->setText(c.name);
        shownChild<QLineEdit>("designFileLink")->setText(c.link);
        QTest::keyClick(name, Qt::Key_Return);
        if (!c.body) {
            ASSERT_TRUE(waitUntilSettled(site));
            EXPECT_TRUE(posts().isEmpty());
            // A blank name is dropped silently: no request and no error in the card.
            EXPECT_EQ(shownError(), std::nullopt);
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return !posts().isEmpty(); }));
        EXPECT_EQ(posts().first().body, QByteArray(c.body)) << c.name;
        // The next case needs the card ready again. The button is tested for null first, as the
        // lookup may not find it.
        ASSERT_TRUE(waitUntil(
            [&] { return button("designAccept") && button("designAccept")->isEnabled(); }));
    }
}

TEST_F(OrderDesignSectionTest, FailedCommandsShowTheirMessageInTheCard)
{
    serve({taskRow("Open")});
    serveStaff({});
    OrderDesignCard *card = open();
    ASSERT_NE(card, nullptr);

    site.on("POST", fileRoute,
            FakeReply::failure(417, "frappe.exceptions.ValidationError", {"Файл уже прикреплён"}));
    // The suggested file name is left as it is, so Return alone is enough to send the attachment.
    click("designAttach");
    QTest::keyClick(shownChild<QLineEdit>("designFileName"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shownError().has_value(); }));
    EXPECT_EQ(shownError(), std::optional<QString>("Файл уже прикреплён"));

    site.on("POST", deliverRoute,
            FakeReply::failure(403, "frappe.exceptions.PermissionError", {"Только дизайнер"}));
    click("designAccept");
    // Waits for this exact text, because the error of the failed attachment is still on show and
    // any test for "some error" would pass at once.
    ASSERT_TRUE(
        waitUntil([&] { return shownError() == std::optional<QString>("Только дизайнер"); }));
    EXPECT_TRUE(button("designAccept")->isEnabled());

    // A lost answer does not tell whether the acceptance was carried out, so the card shows the
    // unconfirmed-write text and no server message. The task reads then add up to four: one on
    // opening and one after each of the three failed commands.
    site.on("POST", deliverRoute, FakeReply::drop());
    click("designAccept");
    ASSERT_TRUE(
        waitUntil([&] { return shownError() == DesignStrings::current().writeUnconfirmed; }));
    // Whatever the answer, the design was read again, and the card with its message stayed.
    EXPECT_EQ(site.requestsTo(taskRoute).size(), 4);
    EXPECT_EQ(section->card(), card);
}

TEST_F(OrderDesignSectionTest, BusyLastsUntilTheLastCommandEnds)
{
    serve({taskRow("Open")});
    serveStaff({});
    OrderDesignCard *card = open();
    ASSERT_NE(card, nullptr);
    // Two commands overlap on purpose: the acceptance is held open while the attachment fails, so
    // the shorter one ends first.
    site.on("POST", deliverRoute, FakeReply::stall());
    site.on("POST", fileRoute, FakeReply::failure(417, "ValidationError", {"Нет файла"}));
    click("designAccept");
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    EXPECT_FALSE(button("designAccept")->isEnabled());
    // Attaching stays open while the acceptance runs, and its end leaves the acceptance busy.
    click("designAttach");
    QTest::keyClick(shownChild<QLineEdit>("designFileName"), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shownError() == std::optional<QString>("Нет файла"); }));
    // The end of one command must not clear the busy state of the other; a plain flag reset by
    // whichever ended first would fail here.
    EXPECT_TRUE(card->isBusy());
    EXPECT_FALSE(button("designAccept")->isEnabled());
    // Only now does the last command end, and with it the busy state.
    site.answerStalled(FakeReply::message(QJsonObject{}));
    ASSERT_TRUE(waitUntil([&] { return !card->isBusy(); }));
    EXPECT_TRUE(button("designAccept")->isEnabled());
}

// On the order page, far above the next block's action: the acceptance, pressed with the
// keyboard and refused, leaves the page where it was with its message in view, and the focus
// never goes to the other block's action.
TEST_F(OrderDesignSectionTest, ARefusedAcceptanceKeepsThePageWhereItWas)
{
    serve({taskRow("Open")});
    serveStaff({});
    // The 600 pixels above and 1500 below, seen through a window 600 high, make the page scroll
    // and keep the lower button well out of view, so any jump to it would change the scroll
    // position.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addSpacing(600);
    // Built by hand because open() would place the section straight into the window, without the
    // surrounding page.
    section = new OrderDesignSection(*container, router, orderNamed("SO-0042"));
    column->addWidget(section);
    column->addSpacing(1500);
    auto *below = new QPushButton(QStringLiteral("Create delivery"));
    column->addWidget(below);
    QScrollArea *scroll = place(verticalScroll(page), QSize(720, 600));
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(waitUntil([&] { return button("designAccept") != nullptr; }));
    // The layout has to settle before the scroll position is measured, or a late resize could look
    // like a jump.
    drainEvents();
    scroll->ensureWidgetVisible(button("designAccept"));
    // The reference for the later comparisons. It must be above zero, since a page already at the
    // top could not show a jump back to the top.
    const int shown = scroll->verticalScrollBar()->value();
    ASSERT_GT(shown, 0);

    site.on("POST", deliverRoute, FakeReply::failure(417, "ValidationError", {"Нет чертежа"}));
    // Keyboard focus is the point here: when a focused button is disabled, Qt passes the focus to
    // the next control, and a scroll area follows the focus. Without care in the section, that
    // would be the lower button.
    button("designAccept")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button("designAccept"), Qt::Key_Space);
    ASSERT_TRUE(section->card()->isBusy());
    // Checked while the command runs and again after the refusal, as the button is disabled at the
    // first moment and enabled at the second, and either change could move the page.
    EXPECT_EQ(scroll->verticalScrollBar()->value(), shown);
    EXPECT_FALSE(below->hasFocus());
    ASSERT_TRUE(waitUntil([&] { return shownError() == std::optional<QString>("Нет чертежа"); }));
    ASSERT_TRUE(waitUntil([&] { return !section->card()->isBusy(); }));
    drainEvents();
    EXPECT_EQ(scroll->verticalScrollBar()->value(), shown);
    EXPECT_FALSE(below->hasFocus());
}

TEST_F(OrderDesignSectionTest, BazisSpecificationCarriesTheOrderWhole)
{
    serveStaff({});
    // The second number holds characters that have a meaning in an address. If it were put into
    // the query unescaped, "SO/1&x" would be cut at the ampersand and read back as "SO/1".
    for (const QString &order : {QStringLiteral("SO-0042"), QStringLiteral("SO/1&x")}) {
        makeContainer();
        serve({taskRow("Done")});
        ASSERT_NE(open(order), nullptr);
        click("designBazis");
        EXPECT_EQ(router.currentLocation().path, "/bazis-import");
        EXPECT_EQ(router.currentLocation().queryValue("sales_order"), std::optional(order));
    }
    // Parsing and writing out an address with a plain order number gives the same text again.
    EXPECT_EQ(Location::parse("/bazis-import?sales_order=SO-0042").toString(),
              "/bazis-import?sales_order=SO-0042");
}

TEST_F(OrderDesignSectionTest, AFailedReadShowsTheErrorViewAndTryAgainReadsAgain)
{
    // The task read fails, so no card is ever made; open() would wait in vain, which is why the
    // section is placed directly.
    site.on("GET", taskRoute, FakeReply::drop());
    serveStaff({});
    section = place(new OrderDesignSection(*container, router, orderNamed("SO-0042")));
    ASSERT_TRUE(waitUntil([&] {
        return textsIn(section).contains("Try again") ||
               !section->findChildren<QPushButton *>().isEmpty();
    }));
    QPushButton *retry = nullptr;
    // The wait above ends as soon as any button exists, so the right one is picked out by its text
    // and then asserted.
    for (QPushButton *candidate : section->findChildren<QPushButton *>())
        if (candidate->text() == "Try again")
            retry = candidate;
    ASSERT_NE(retry, nullptr);
    // The count is taken as it stands, because the check needs only one further read after the
    // click and not an exact number of failed ones.
    const qsizetype before = site.requestsTo(taskRoute).size();
    // The working replies must be in place before the click, since the new read starts from it.
    serve({taskRow("Open")});
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return section->card() != nullptr; }));
    EXPECT_GT(site.requestsTo(taskRoute).size(), before);
}

} // namespace
