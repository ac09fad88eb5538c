/*
 * Exercises the installation section of an order against a fake site: what it reads, when it lets
 * a crew be scheduled, what it sends, and how it shows a finished or late installation. A test
 * first registers replies with serve() and serveStaff(), then calls open(), which builds the
 * section and waits for its card. From there it works through named buttons and fields and
 * inspects the recorded requests or the card's chips and texts. Tests that open the section more
 * than once call makeContainer() in between, while the fake site and the clock stay shared.
 */
#include "features/orders/data/order_installation_repository.h"
#include "features/orders/presentation/order_installation_section.h"

#include "features/orders/order_section_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString commentRoute = QStringLiteral("/api/resource/Comment");
const QString scheduleRoute = "/api/method/" + OrderInstallationRepository::schedulePath;
const QString completeInstallRoute = "/api/method/" + OrderInstallationRepository::completePath;

// The task as the site returns it; tests vary the status and the due day, which decide the chip
// shown.
QJsonObject installTask(const QString &status, const QString &due = QStringLiteral("2025-03-10"))
{
    return {{"name", "TASK-7"},
            {"title", "Монтаж по заказу SO-0042"},
            {"assigned_to", "crew@tavrik.kz"},
            {"due_date", due},
            {"status", status}};
}

class OrderInstallationSectionTest : public OrderSectionTest
{
protected:
    // Set by open(), and replaced when a test opens the section again.
    OrderInstallationSection *section = nullptr;

    void serve(const QJsonArray &tasks, const QJsonArray &comments = {})
    {
        site.on("GET", taskRoute, FakeReply::data(tasks));
        site.on("GET", commentRoute, FakeReply::data(comments));
    }

    // Takes the delivered share in per cent and returns the card once it exists, or null if it
    // does not appear in time, so callers check the result first. Replies must be registered
    // before the call.
    OrderInstallationCard *open(double perDelivered)
    {
        section =
            place(new OrderInstallationSection(*container, orderNamed("SO-0042", perDelivered)));
        if (!waitUntil([&] { return section->card() != nullptr; }))
            return nullptr;
        return section->card();
    }
};

TEST_F(OrderInstallationSectionTest, ReadsTheInstallationTaskThenTheCrewComment)
{
    // With no task found the section still reads the comments, so both requests can be checked.
    serve({});
    serveStaff({});
    ASSERT_NE(open(0), nullptr);
    const QList<RecordedRequest> tasks = site.requestsTo(taskRoute);
    const QList<RecordedRequest> comments = site.requestsTo(commentRoute);
    ASSERT_EQ(tasks.size(), 1);
    ASSERT_EQ(comments.size(), 1);
    // Filters are compared as JSON text and in order. The two reads name the order differently:
    // reference_docname for the task, reference_name for the comment. The closing % makes each
    // "like" a prefix match.
    EXPECT_EQ(filtersOf(tasks.first()), (QStringList{R"(["reference_doctype","=","Sales Order"])",
                                                     R"(["reference_docname","=","SO-0042"])",
                                                     R"(["title","like","Монтаж по заказу%"])"}));
    EXPECT_EQ(filtersOf(comments.first()),
              (QStringList{R"(["reference_doctype","=","Sales Order"])",
                           R"(["reference_name","=","SO-0042"])",
                           R"(["content","like","TAVRIK: монтаж%"])"}));
    // Newest first with a limit of one: only the latest crew comment is asked for.
    EXPECT_EQ(comments.first().queryValue("order_by"), "creation desc");
    EXPECT_EQ(comments.first().queryValue("limit_page_length"), "1");
}

TEST_F(OrderInstallationSectionTest, SchedulingWaitsForAShipment)
{
    // An enabled installer is on offer, so the absent form button can be put down to the shipment
    // alone.
    serveStaff({memberRow("crew@tavrik.kz", "Crew", true, "installer")});
    serve({});
    OrderInstallationCard *unshipped = open(0);
    ASSERT_NE(unshipped, nullptr);
    EXPECT_EQ(chipsIn(unshipped), QStringList{"Not scheduled"});
    EXPECT_TRUE(textsIn(unshipped).contains(
        "Shipment comes first, then installation. A crew arriving without furniture wastes a "
        "day, and the client loses trust."));
    EXPECT_EQ(button("installOpenForm"), nullptr);

    makeContainer();
    serve({});
    // The value is a percentage, so 0.5 is half of one per cent: the smallest partial shipment
    // tried here already opens scheduling, while 0 does not.
    OrderInstallationCard *shipped = open(0.5);
    ASSERT_NE(shipped, nullptr);
    EXPECT_NE(button("installOpenForm"), nullptr);
    EXPECT_TRUE(textsIn(shipped).contains(
        "Furniture has been shipped. Schedule the installation crew arrival date."));
    EXPECT_TRUE(site.requestsTo(scheduleRoute).isEmpty());
}

TEST_F(OrderInstallationSectionTest, ScheduleSendsTheChosenInstallerAndThePickedDay)
{
    // The disabled installer comes first in the reply, yet choosePerson(0) below leads to the crew
    // account being sent. Index 0 therefore counts enabled people only.
    serveStaff({memberRow("off@tavrik.kz", "Off", false, "installer"),
                memberRow("crew@tavrik.kz", "Crew", true, "installer")});
    serve({});
    site.on("POST", scheduleRoute, FakeReply::message(QJsonObject{{"task", "TASK-7"}}));
    OrderInstallationCard *card = open(50);
    ASSERT_NE(card, nullptr);
    click("installOpenForm");
    ASSERT_TRUE(waitUntil([&] { return shownChild<QComboBox>("staffPickerChoice"); }));
    // Even a single enabled installer is not chosen for the user. Errors come one at a time, the
    // installer before the date.
    click("installSubmitSchedule");
    EXPECT_EQ(shownError(), std::optional<QString>("Installer / Crew"));
    choosePerson(0);
    click("installSubmitSchedule");
    EXPECT_EQ(shownError(), std::optional<QString>("Specify installation date"));

    click("installPickDate");
    auto *picker = window->findChild<DatePickerPanel *>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2025, 3, 2)); // tomorrow
    // The fixture's day is 1 March 2025: the range runs from that day to the same day a year
    // later.
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2025, 3, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2026, 3, 1));
    pickDay(QDate(2025, 6, 9));
    click("installSubmitSchedule");
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(scheduleRoute).isEmpty(); }))
        << shownError().value_or("-").toStdString();
    // The body is compared as raw text, so the order of the keys matters as well as their values.
    EXPECT_EQ(
        site.requestsTo(scheduleRoute).first().body,
        R"({"sales_order":"SO-0042","installer":"crew@tavrik.kz","install_on":"2025-06-09"})");
    // The first task read came from open(); the second shows that the section reloads after the
    // write. The card pointer is used again below, so the card has to outlive that reload.
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(taskRoute).size() == 2; }));
    EXPECT_TRUE(waitUntil([&] { return !card->isFormOpen(); }));
}

// The form opens on what still needs a choice: first the installer, nobody being chosen for the
// user; once chosen (the form cancelled and opened again), the day.
TEST_F(OrderInstallationSectionTest, TheFormOpensOnWhatIsLeftToChoose)
{
    serveStaff({memberRow("crew@tavrik.kz", "Crew", true, "installer"),
                memberRow("second@tavrik.kz", "Second", true, "installer")});
    serve({});
    ASSERT_NE(open(50), nullptr);
    // Focus can be read through QApplication only while the window is active.
    QApplication::setActiveWindow(window.get());
    click("installOpenForm");
    ASSERT_TRUE(waitUntil([&] { return shownChild<QComboBox>("staffPickerChoice"); }));
    EXPECT_TRUE(
        waitUntil([&] { return QApplication::focusWidget() == shownChild("staffPickerChoice"); }));
    // Index -1 means that nobody is selected, even with two people to choose from.
    EXPECT_EQ(shownChild<QComboBox>("staffPickerChoice")->currentIndex(), -1);
    choosePerson(1);
    // Cancelling closes the form but keeps the installer, so index 1 is still selected below and
    // focus goes to the date button.
    click("installCancelForm");
    click("installOpenForm");
    ASSERT_TRUE(waitUntil([&] { return shownChild<QComboBox>("staffPickerChoice"); }));
    EXPECT_EQ(QApplication::focusWidget(), shownChild("installPickDate"));
    EXPECT_EQ(shownChild<QComboBox>("staffPickerChoice")->currentIndex(), 1);
}

// A reopened day picker shows the day chosen, and Enter there keeps it: the day sent is the one
// the user chose, not the picker's usual first day.
TEST_F(OrderInstallationSectionTest, AReopenedDayPickerKeepsTheChosenDay)
{
    serveStaff({memberRow("crew@tavrik.kz", "Crew", true, "installer")});
    serve({});
    site.on("POST", scheduleRoute, FakeReply::message(QJsonObject{{"task", "TASK-7"}}));
    ASSERT_NE(open(50), nullptr);
    QApplication::setActiveWindow(window.get());
    click("installOpenForm");
    ASSERT_TRUE(waitUntil([&] { return shownChild<QComboBox>("staffPickerChoice"); }));
    choosePerson(0);
    click("installPickDate");
    // Lies inside the allowed range but far from the default of 2 March, so a picker that fell
    // back to its default would show both another day and another month.
    pickDay(QDate(2025, 12, 31));
    ASSERT_TRUE(
        waitUntil([&] { return shownChild<DatePickerPanel>("installDatePicker") == nullptr; }));

    click("installPickDate");
    auto *picker = shownChild<DatePickerPanel>("installDatePicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2025, 12, 31));
    EXPECT_EQ(picker->calendar()->monthShown(), 12);
    // The key goes to whatever holds focus, so the reopened picker must have taken it for Enter to
    // confirm the day.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return shownChild<DatePickerPanel>("installDatePicker") == nullptr; }));
    click("installSubmitSchedule");
    ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(scheduleRoute).isEmpty(); }));
    EXPECT_EQ(site.requestsTo(scheduleRoute).first().json().value("install_on").toString(),
              "2025-12-31");
}

TEST_F(OrderInstallationSectionTest, NoEnabledInstallerNamesTheField)
{
    serveStaff({memberRow("off@tavrik.kz", "Off", false, "installer")});
    serve({});
    ASSERT_NE(open(50), nullptr);
    click("installOpenForm");
    ASSERT_TRUE(waitUntil([&] { return shownChild<QComboBox>("staffPickerChoice"); }));
    // With a day picked, the installer is the one thing left missing, and the error has to name
    // it.
    click("installPickDate");
    pickDay(QDate(2025, 3, 5));
    click("installSubmitSchedule");
    EXPECT_EQ(shownError(), std::optional<QString>("Installer / Crew"));
    // Waiting until the site is idle gives a late request time to show up; checking at once could
    // pass too early.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(scheduleRoute).isEmpty());
}

TEST_F(OrderInstallationSectionTest, CompletingSendsNotesOnlyWhenGiven)
{
    serveStaff({});
    site.on("POST", completeInstallRoute, FakeReply::message(QJsonObject{}));
    const struct
    {
        const char *typed;
        const char *body;
    } cases[] = {
        {"   ", R"({"sales_order":"SO-0042"})"},
        {" стена кривая ", R"({"sales_order":"SO-0042","notes":"стена кривая"})"},
    };
    for (const auto &c : cases) {
        makeContainer();
        // Drops the first case's request, since first() below would otherwise return its body
        // again.
        site.clearRequests();
        serve({installTask("Open", "2025-03-20")});
        ASSERT_NE(open(0), nullptr); // the shipping rule is not applied once scheduled
        click("installComplete");
        auto *notes = shownChild<QPlainTextEdit>("installNotesEdit");
        ASSERT_NE(notes, nullptr);
        // The notes field has to take focus as the dialog opens, so the user can type straight
        // away.
        EXPECT_TRUE(notes->hasFocus());
        notes->setPlainText(QString::fromUtf8(c.typed));
        click("sectionDialogConfirm");
        ASSERT_TRUE(waitUntil([&] { return !site.requestsTo(completeInstallRoute).isEmpty(); }));
        EXPECT_EQ(site.requestsTo(completeInstallRoute).first().body, QByteArray(c.body));
    }
}

TEST_F(OrderInstallationSectionTest, EscapeClosesTheCompletionWithoutSending)
{
    serveStaff({});
    serve({installTask("Open", "2025-03-20")});
    ASSERT_NE(open(10), nullptr);
    click("installComplete");
    auto *notes = shownChild<QPlainTextEdit>("installNotesEdit");
    ASSERT_NE(notes, nullptr);
    QTest::keyClick(notes, Qt::Key_Escape);
    // Nothing is expected to arrive, so the test lets the site go idle before it checks that no
    // completion was sent.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requestsTo(completeInstallRoute).isEmpty());
}

TEST_F(OrderInstallationSectionTest, CompletedShowsTheCrewNotesWhenThereAreAny)
{
    serveStaff({});
    const struct
    {
        const char *comment;
        bool notesBox;
    } cases[] = {
        {"TAVRIK: монтаж — стена кривая", true},
        {"TAVRIK: монтаж —  ", false},
    };
    for (const auto &c : cases) {
        makeContainer();
        // The spaces and lower case are deliberate input: the status must be recognised regardless
        // of both.
        serve({installTask(" completed ")},
              {QJsonObject{{"name", "C-1"}, {"content", QString::fromUtf8(c.comment)}}});
        OrderInstallationCard *card = open(100);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(chipsIn(card), QStringList{"Completed"});
        EXPECT_TRUE(textsIn(card).contains("Installation completed successfully"));
        EXPECT_EQ(card->findChild<QWidget *>("installNotes") != nullptr, c.notesBox) << c.comment;
        if (c.notesBox) {
            EXPECT_TRUE(textsIn(card).contains("стена кривая"));
        }
    }
}

TEST_F(OrderInstallationSectionTest, ScheduledDayIsLateOnlyAfterItEnds)
{
    serveStaff({});
    const struct
    {
        QDateTime now;
        const char *chip;
    } cases[] = {
        {QDateTime(QDate(2025, 3, 10), QTime(23, 0)), "Scheduled"},
        {QDateTime(QDate(2025, 3, 11), QTime(0, 0)), "Overdue"},
    };
    for (const auto &c : cases) {
        // The clock is set before the section is built, because the chip is read as soon as the
        // card exists.
        clock.set(c.now);
        makeContainer();
        serve({installTask("Open", "2025-03-10")});
        OrderInstallationCard *card = open(100);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(chipsIn(card), QStringList{c.chip});
    }
}

} // namespace
