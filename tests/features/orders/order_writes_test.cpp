/*
 * Checks that a write from an order section goes out once, however often its command is pressed
 * while the write and the read after it are under way. The rows of a shared table say how to open
 * a card, how to send its write and which read follows; one suite holds that read back and presses
 * again, another repeats two of the rows with the Enter key and a stepped clock. Two single tests
 * then follow the focus after an invoice and a claim whose answer is held back. Replies that stall
 * are registered only after the card has opened, as its first read uses the same route.
 */
#include "features/orders/data/order_design_repository.h"
#include "features/orders/data/order_installation_repository.h"
#include "features/orders/data/order_invoice_repository.h"
#include "features/orders/data/order_warranty_repository.h"
#include "features/orders/presentation/order_design_section.h"
#include "features/orders/presentation/order_installation_section.h"
#include "features/orders/presentation/order_invoicing_section.h"
#include "features/orders/presentation/order_warranty_section.h"
#include "features/orders/presentation/section_dialog.h"

#include "core/design/controls/desktop_input.h"
#include "features/orders/order_section_fixture.h"
#include "support/double_click_interval.h"
#include "support/stepped_clock.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace tavrik::test::order_writes_test {

const QString fileRoute = QStringLiteral("/api/resource/File");
const QString commentRoute = QStringLiteral("/api/resource/Comment");
const QString linesRoute = QStringLiteral("/api/resource/Sales Invoice Item");
const QString invoicesRoute = QStringLiteral("/api/resource/Sales Invoice");
const QString statusRoute = "/api/method/" + OrderWarrantyRepository::statusPath;

// Only the status varies; with "Open" the design card offers designAccept and designAttach.
QJsonObject designTask(const QString &status)
{
    return {{"name", "TASK-1"},
            {"title", "Дизайн по заказу SO-0042"},
            {"assigned_to", "dana@tavrik.kz"},
            {"due_date", "2025-03-14"},
            {"status", status}};
}

// With "Open" the installation card offers installComplete.
QJsonObject installTask(const QString &status)
{
    return {{"name", "TASK-7"},
            {"title", "Монтаж по заказу SO-0042"},
            {"assigned_to", "crew@tavrik.kz"},
            {"due_date", "2025-03-20"},
            {"status", status}};
}

// A single item, so the claim form needs no choice before it can be sent.
const QJsonObject shippedWarranty{
    {"sales_order", "SO-0042"},
    {"shipped_on", "2025-01-10"},
    {"items",
     QJsonArray{QJsonObject{
         {"item_code", "WARDROBE-1"}, {"days", 365}, {"until", "2026-01-10"}, {"active", true}}}}};

// Opens members of its base to the public, because the table's lambdas are not members of the
// class and get the test by reference.
class OrderWritesTest : public OrderSectionTest
{
public:
    // What the table's cases use.
    using OrderSectionTest::button;
    using OrderSectionTest::container;
    using OrderSectionTest::pickDay;
    using OrderSectionTest::place;
    using OrderSectionTest::router;
    using OrderSectionTest::shownChild;
    using OrderSectionTest::site;

    // Presses what is shown and enabled, in turn; false once a step finds nothing to press.
    bool pressIfShown(const QString &name) const
    {
        QPushButton *target = button(name);
        // A missing or disabled button is a normal outcome here, not a failure: the second press
        // of a case often meets a card that is being read again.
        if (!target || !target->isEnabled())
            return false;
        QTest::mouseClick(target, Qt::LeftButton);
        return true;
    }

    // The form of a staff member and a day: opened when closed, a day picked, then sent.
    void submitStaffDay(const char *openName, const char *pickName, const char *submitName) const
    {
        // When the opening button cannot be pressed the call simply goes on, so the same steps
        // also serve a second press with the form still open.
        if (pressIfShown(openName))
            waitUntil([&] { return shownChild<QComboBox>("staffPickerChoice") != nullptr; });
        // An index of -1 means that nobody is chosen yet, and Down moves to an entry. An earlier
        // choice is left alone, so a repeat would send the same member.
        if (auto *choice = shownChild<QComboBox>("staffPickerChoice");
            choice && choice->currentIndex() < 0)
            QTest::keyClick(choice, Qt::Key_Down);
        // Always the same day, 5 March 2025, so a repeated press cannot differ from the first by
        // its date.
        if (pressIfShown(pickName))
            pickDay(QDate(2025, 3, 5));
        pressIfShown(submitName);
    }

    // A closed form may still be a child of the window, so finding one is not enough; it has to be
    // open.
    SectionDialog *openDialog() const
    {
        for (SectionDialog *candidate : window->findChildren<SectionDialog *>())
            if (candidate->isOpen())
                return candidate;
        return nullptr;
    }

    // Serves as both the first and the second press: a form already open is used again, and if
    // none can be opened nothing is sent.
    void fileClaim() const
    {
        if (!openDialog())
            pressIfShown("warrantyClaim");
        SectionDialog *dialog = openDialog();
        if (!dialog)
            return;
        // Replaces the text instead of adding to it, so a second press would send the very same
        // claim.
        dialog->findChild<QPlainTextEdit *>("warrantyClaimComplaint")->setPlainText("leg broke");
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }
};

// One write of an order section: how its card is brought to the state where it can be sent,
// how it is sent (also how a second press tries it again), and the read it invalidates.
struct WriteCase
{
    // Also becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char *name;
    // May be a route that is read as well: AttachDrawing posts to the one that lists the files.
    QString post;
    FakeReply answer;
    QString reread;  // the first request of the section's read
    FakeReply again; // what that read answers
    // Registers the replies of the first read itself, then gives the card, or null when none came.
    std::function<QWidget *(OrderWritesTest &)> open;
    std::function<void(OrderWritesTest &)> press;
    const char *control; // shown and enabled once the read landed
};

class OrderWriteOnceTest : public OrderWritesTest, public ::testing::WithParamInterface<WriteCase>
{
};

// Works for any section that has a card(). A wait that runs out is not reported here; it comes out
// as null, which the tests assert on.
template<typename Section> QWidget *openSection(OrderWritesTest &test, Section *section)
{
    test.place(section);
    waitUntil([&] { return section->card() != nullptr; });
    return section->card();
}

// In each row the later read answers the same as the first, so the card offers the same command
// again: after AssignDesigner the task list is still empty and designOpenForm is back. Changed
// data therefore cannot be what stops a second press; the section itself has to.
const WriteCase writeCases[] = {
    {"IssueInvoice", "/api/method/" + OrderInvoiceRepository::draftPath,
     FakeReply::message(QJsonObject{{"invoice", "SINV-9"}}), linesRoute,
     FakeReply::data(QJsonArray{}),
     [](OrderWritesTest &t) -> QWidget * {
         // No invoice lines on an order with 50 delivered: the card then offers invoiceIssue.
         t.site.on("GET", linesRoute, FakeReply::data(QJsonArray{}));
         return openSection(t, new OrderInvoicingSection(*t.container, orderNamed("SO-0042", 50)));
     },
     [](OrderWritesTest &t) { t.pressIfShown("invoiceIssue"); }, "invoiceIssue"},
    {"AcceptDesign", "/api/method/" + OrderDesignRepository::deliverPath,
     FakeReply::message(QJsonObject{}), taskRoute, FakeReply::data(QJsonArray{designTask("Open")}),
     [](OrderWritesTest &t) -> QWidget * {
         t.site.on("GET", taskRoute, FakeReply::data(QJsonArray{designTask("Open")}));
         t.site.on("GET", fileRoute, FakeReply::data(QJsonArray{}));
         return openSection(t,
                            new OrderDesignSection(*t.container, t.router, orderNamed("SO-0042")));
     },
     [](OrderWritesTest &t) { t.pressIfShown("designAccept"); }, "designAccept"},
    {"AttachDrawing", fileRoute,
     FakeReply::json(QJsonObject{{"data", QJsonObject{{"name", "F-9"}, {"file_name", "a.dxf"}}}}),
     taskRoute, FakeReply::data(QJsonArray{designTask("Open")}),
     [](OrderWritesTest &t) -> QWidget * {
         t.site.on("GET", taskRoute, FakeReply::data(QJsonArray{designTask("Open")}));
         t.site.on("GET", fileRoute, FakeReply::data(QJsonArray{}));
         return openSection(t,
                            new OrderDesignSection(*t.container, t.router, orderNamed("SO-0042")));
     },
     [](OrderWritesTest &t) {
         // The button only opens the field for the file name; Return in that field sends the
         // write. The key is skipped when the button could not be pressed, since the field may
         // then not be there.
         if (t.pressIfShown("designAttach"))
             QTest::keyClick(t.shownChild<QLineEdit>("designFileName"), Qt::Key_Return);
     },
     "designAttach"},
    {"AssignDesigner", "/api/method/" + OrderDesignRepository::assignPath,
     FakeReply::message(QJsonObject{{"task", "TASK-9"}}), taskRoute, FakeReply::data(QJsonArray{}),
     [](OrderWritesTest &t) -> QWidget * {
         t.site.on("GET", taskRoute, FakeReply::data(QJsonArray{}));
         t.site.on("GET", fileRoute, FakeReply::data(QJsonArray{}));
         return openSection(t,
                            new OrderDesignSection(*t.container, t.router, orderNamed("SO-0042")));
     },
     [](OrderWritesTest &t) {
         t.submitStaffDay("designOpenForm", "designPickDate", "designSubmitAssign");
     },
     "designOpenForm"},
    {"ScheduleInstallation", "/api/method/" + OrderInstallationRepository::schedulePath,
     FakeReply::message(QJsonObject{{"task", "TASK-8"}}), taskRoute, FakeReply::data(QJsonArray{}),
     [](OrderWritesTest &t) -> QWidget * {
         t.site.on("GET", taskRoute, FakeReply::data(QJsonArray{}));
         t.site.on("GET", commentRoute, FakeReply::data(QJsonArray{}));
         return openSection(t,
                            new OrderInstallationSection(*t.container, orderNamed("SO-0042", 50)));
     },
     [](OrderWritesTest &t) {
         t.submitStaffDay("installOpenForm", "installPickDate", "installSubmitSchedule");
     },
     "installOpenForm"},
    {"CompleteInstallation", "/api/method/" + OrderInstallationRepository::completePath,
     FakeReply::message(QJsonObject{}), taskRoute, FakeReply::data(QJsonArray{installTask("Open")}),
     [](OrderWritesTest &t) -> QWidget * {
         t.site.on("GET", taskRoute, FakeReply::data(QJsonArray{installTask("Open")}));
         t.site.on("GET", commentRoute, FakeReply::data(QJsonArray{}));
         return openSection(t,
                            new OrderInstallationSection(*t.container, orderNamed("SO-0042", 50)));
     },
     [](OrderWritesTest &t) {
         // Two steps, as completing is confirmed in a dialog first and the write goes out from
         // there.
         if (t.pressIfShown("installComplete"))
             t.pressIfShown("sectionDialogConfirm");
     },
     "installComplete"},
    {"FileWarrantyClaim", "/api/method/" + OrderWarrantyRepository::claimPath,
     FakeReply::message(QJsonObject{{"claim", "WC-1"}}), statusRoute,
     FakeReply::message(shippedWarranty),
     [](OrderWritesTest &t) -> QWidget * {
         t.site.on("GET", statusRoute, FakeReply::message(shippedWarranty));
         return openSection(t, new OrderWarrantySection(*t.container, orderNamed("SO-0042", 100)));
     },
     [](OrderWritesTest &t) { t.fileClaim(); }, "warrantyClaim"},
};

// Holding back the read that follows the write stretches the moment in which the write is answered
// but the card still shows the old state. The second press falls into that gap.
TEST_P(OrderWriteOnceTest, ASecondPressWhileTheSectionIsReadAgainSendsNothing)
{
    const WriteCase &c = GetParam();
    // Needed by the two rows that choose a staff member, AssignDesigner and ScheduleInstallation.
    serveStaff({memberRow("dana@tavrik.kz", "Dana", true),
                memberRow("crew@tavrik.kz", "Crew", true, "installer")});
    QWidget *card = c.open(*this);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button(c.control) != nullptr; }));
    site.on("POST", c.post, c.answer);
    // Registered only now that the card is up; any earlier and the first read would stall, leaving
    // no card to press.
    site.on("GET", c.reread, FakeReply::stall());

    c.press(*this);
    // Answered, and the section's read is on its way.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }))
        << site.log().join(", ").toStdString();
    c.press(*this);
    // Gives a second write, if one was sent, time to reach the site before the count.
    drainEvents(10);
    QList<RecordedRequest> writes;
    // Filtered by method because of AttachDrawing, whose route also gets the GET for the list of
    // files.
    for (const RecordedRequest &request : site.requestsTo(c.post))
        if (request.method == "POST")
            writes.append(request);
    EXPECT_EQ(writes.size(), 1);

    // The route is switched before the held request is released, so a further read would be
    // answered and not held in its turn.
    site.on("GET", c.reread, c.again);
    site.answerStalled(c.again);
    // Shows that the block is lifted again: the command can be pressed and no form is left over
    // the card.
    ASSERT_TRUE(waitUntil([&] {
        QPushButton *control = button(c.control);
        return control && control->isEnabled() && !openDialog();
    }));
}

INSTANTIATE_TEST_SUITE_P(Sections, OrderWriteOnceTest, ::testing::ValuesIn(writeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A section's command pressed with Enter: once written and its section read again (still offering
// the command), the focus is on the very button pressed, Enter there within the double-click
// interval is part of the first press, and once the interval has passed a write of its own.
class OrderCommandByKeyTest : public OrderWriteOnceTest
{
};

TEST_P(OrderCommandByKeyTest, TheFocusStaysOnTheButtonPressed)
{
    const WriteCase &c = GetParam();
    SteppedClock steady;
    // With 400 milliseconds as the interval, the step of 200 below falls inside it.
    const DoubleClickInterval interval(400);
    DesktopInput::install(); // as the application does: Enter presses a focused button
    // The two rows used here open no staff form, so an empty list will do.
    serveStaff({});
    auto *card = qobject_cast<SectionCard *>(c.open(*this));
    ASSERT_NE(card, nullptr);
    // Qt reports a focus widget only while one of the application's windows is active.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(waitUntil([&] { return button(c.control) != nullptr; }));
    site.on("POST", c.post, c.answer);
    // Answered at once, unlike in the test above: here the time between presses matters, not the
    // gap during the read.
    site.on("GET", c.reread, c.again);
    // Counts by route alone, which is enough for these two rows, as neither of them reads the
    // route it posts to.
    const auto writes = [&] { return site.requestsTo(c.post).size(); };
    // The number is a running total, so the second write is awaited as 2. The count is met as soon
    // as a request arrives; the busy flag and the idle site show that the read after it has ended
    // too.
    const auto answered = [&](qsizetype sent) {
        return waitUntil([&] { return writes() == sent && !card->isBusy(); }) &&
               waitUntilSettled(site);
    };
    // A guarded pointer turns null if the second read replaces the button, so the later comparison
    // never touches a deleted object.
    const QPointer<QPushButton> pressed = button(c.control);
    pressed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pressed, Qt::Key_Return);
    ASSERT_TRUE(answered(1));
    drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), pressed.data());

    steady.advance(std::chrono::milliseconds(200));
    // Sent to whatever has the focus, as a real key press would be, and not to the remembered
    // button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    drainEvents();
    ASSERT_TRUE(waitUntil([&] { return !card->isBusy(); }) && waitUntilSettled(site));
    EXPECT_EQ(writes(), 1) << "Enter pressed twice is one write";
    steady.passDoubleClickInterval();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(answered(2));
}

// Taken by index: 0 is IssueInvoice and 1 is AcceptDesign, both sent by a single press with no
// form between. A row inserted before them would change what is tested here.
INSTANTIATE_TEST_SUITE_P(Sections, OrderCommandByKeyTest,
                         ::testing::Values(writeCases[0], writeCases[1]),
                         [](const auto &info) { return std::string(info.param.name); });

// The button is disabled while its section is read again, and Qt takes the focus off a disabled
// widget, so finding it there at the end means that it was given back.
TEST_F(OrderWritesTest, TheFocusComesBackToTheIssueButtonOnceTheInvoiceWasReadAgain)
{
    site.on("GET", linesRoute, FakeReply::data(QJsonArray{}));
    auto *section = place(new OrderInvoicingSection(*container, orderNamed("SO-0042", 50)));
    ASSERT_TRUE(waitUntil([&] { return section->card() != nullptr; }));
    window->activateWindow();
    site.on("POST", "/api/method/" + OrderInvoiceRepository::draftPath,
            FakeReply::message(QJsonObject{}));
    site.on("GET", linesRoute, FakeReply::stall());
    QPushButton *issue = button("invoiceIssue");
    issue->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(issue->hasFocus());
    // Qt itself presses a focused button on Space, so this test does without DesktopInput.
    QTest::keyClick(issue, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    EXPECT_FALSE(button("invoiceIssue")->isEnabled());

    site.on("GET", linesRoute, FakeReply::data(QJsonArray{}));
    site.answerStalled(FakeReply::data(QJsonArray{}));
    ASSERT_TRUE(waitUntil([&] { return !section->card()->isBusy(); }));
    // Looked up by name again, as this test asks only that the command has the focus, not that the
    // button is the same object.
    ASSERT_NE(button("invoiceIssue"), nullptr);
    EXPECT_TRUE(button("invoiceIssue")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), button("invoiceIssue"));
}

// Holds back the answer to the claim itself, not the read after it, so the form can be examined
// while the write is under way.
TEST_F(OrderWritesTest, AClaimBeingSentCannotBeCancelledAndItsRefusalStaysInTheForm)
{
    site.on("GET", statusRoute, FakeReply::message(shippedWarranty));
    auto *section = place(new OrderWarrantySection(*container, orderNamed("SO-0042", 100)));
    ASSERT_TRUE(waitUntil([&] { return section->card() != nullptr; }));
    site.on("POST", "/api/method/" + OrderWarrantyRepository::claimPath, FakeReply::stall());
    fileClaim();
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    SectionDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    // Tries both ways out, Escape from the text field and the cancel button; the same form must
    // still be open afterwards.
    QTest::keyClick(dialog->findChild<QPlainTextEdit *>("warrantyClaimComplaint"), Qt::Key_Escape);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    drainEvents();
    ASSERT_EQ(openDialog(), dialog);

    site.answerStalled(FakeReply::failure(403, "PermissionError", {"Нет прав"}));
    ASSERT_TRUE(waitUntil([&] { return dialog->error().has_value(); }));
    EXPECT_EQ(dialog->error(), std::optional<QString>("Нет прав"));
    // The error can appear before the form is released, so the cancel button is waited for before
    // it is pressed.
    ASSERT_TRUE(waitUntil([&] { return dialog->cancelButton()->isEnabled(); }));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(openDialog(), nullptr);
}

} // namespace tavrik::test::order_writes_test
