/*
 * Checks that keyboard focus returns to the button that opened a section dialog once the dialog's
 * write has gone through. A table describes two such actions, and the single test runs both by
 * keyboard and by mouse. For each pass show() registers the fake replies, builds the section in a
 * fresh container and adds a button below it. The test then opens the dialog, types a text,
 * confirms, and waits for the write before looking at focus and ring.
 */
#include "core/design/controls/focus_ring.h"
#include "features/orders/data/order_installation_repository.h"
#include "features/orders/data/order_warranty_repository.h"
#include "features/orders/presentation/order_installation_section.h"
#include "features/orders/presentation/order_warranty_section.h"
#include "features/orders/presentation/section_dialog.h"

#include "features/orders/order_section_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <functional>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString focusWarrantyRoute = "/api/method/" + OrderWarrantyRepository::statusPath;
const QString focusClaimRoute = "/api/method/" + OrderWarrantyRepository::claimPath;
const QString focusCommentRoute = QStringLiteral("/api/resource/Comment");
const QString focusCompleteRoute = "/api/method/" + OrderInstallationRepository::completePath;

// A section's action that opens a dialog, whose confirmation writes: the section is shown with a
// control laid out below it, as on the order's page.
struct DialogAction
{
    const char *name;
    std::function<void(FakeSite &)> serve;
    // Returns a new section with no parent; show() hands it to place().
    std::function<QWidget *(Container &)> section;
    QString opener;
    QString typedInto;
    // The route the confirmation posts to, on which the test counts requests.
    QString route;
};

const QList<DialogAction> dialogActions{
    {"warranty claim",
     [](FakeSite &site) {
         // One item under warranty: 365 days from shipping on 2025-01-10 end on 2026-01-10.
         site.on("GET", focusWarrantyRoute,
                 FakeReply::message(
                     QJsonObject{{"shipped_on", "2025-01-10"},
                                 {"items", QJsonArray{QJsonObject{{"item_code", "WARDROBE-1"},
                                                                  {"days", 365},
                                                                  {"until", "2026-01-10"},
                                                                  {"active", true}}}}}));
         site.on("POST", focusClaimRoute, FakeReply::message(QJsonObject{{"claim", "WC-1"}}));
     },
     [](Container &c) { return new OrderWarrantySection(c, orderNamed("SO-0042", 100)); },
     "warrantyClaim", "warrantyClaimComplaint", focusClaimRoute},
    {"installation done",
     [](FakeSite &site) {
         // An open task is what makes the section offer its completion button. The section reads
         // comments too, so that route gets an empty list.
         site.on("GET", taskRoute,
                 FakeReply::data(QJsonArray{QJsonObject{{"name", "TASK-7"},
                                                        {"assigned_to", "crew@tavrik.kz"},
                                                        {"due_date", "2025-03-10"},
                                                        {"status", "Open"}}}));
         site.on("GET", focusCommentRoute, FakeReply::data(QJsonArray{}));
         site.on("POST", focusCompleteRoute, FakeReply::message(QJsonObject{}));
     },
     [](Container &c) { return new OrderInstallationSection(c, orderNamed("SO-0042", 100)); },
     "installComplete", "installNotesEdit", focusCompleteRoute},
};

class OrderDialogFocusTest : public OrderSectionTest
{
protected:
    // Replaced on each show(); adding it to the window's layout makes the window its parent.
    QPushButton *below = nullptr;

    void SetUp() override
    {
        OrderSectionTest::SetUp();
        FocusRing::install();
    }

    void show(const DialogAction &action)
    {
        makeContainer();
        // Both passes of an action post to the same route. Without clearing, the mouse pass would
        // start with the keyboard pass's request already counted, and waiting for a count of 1
        // would prove nothing.
        site.clearRequests();
        serveStaff({});
        // The replies are registered before the section is built, so they are ready for its first
        // reads.
        action.serve(site);
        place(action.section(*container));
        below = new QPushButton(QStringLiteral("Below"));
        below->setObjectName(QStringLiteral("below"));
        // Index 1 puts the button right after the layout's first item. The cast needs the window's
        // layout to be a QVBoxLayout.
        static_cast<QVBoxLayout *>(window->layout())->insertWidget(1, below);
        // QApplication::focusWidget() reports a widget only while a window of the application is
        // active.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([&] { return button(action.opener) != nullptr; }));
    }

    // Goes by isOpen() and not by mere existence, since a closed dialog may still be a child of
    // the window. Null means none is open, which the test uses to see that the dialog has closed.
    SectionDialog *openDialog() const
    {
        for (SectionDialog *dialog : window->findChildren<SectionDialog *>())
            if (dialog->isOpen())
                return dialog;
        return nullptr;
    }

    // Null when the window shows no ring.
    QWidget *ringed() const
    {
        FocusRing *ring = FocusRing::shownIn(window.get());
        return ring ? ring->target() : nullptr;
    }
};

// After the dialog's write, confirmed by the keyboard or by the mouse, the focus is back on the
// control that opened it (with the ring, when the keyboard is in use), and Tab goes on to the
// control laid out below: Enter and Space act again where the user was.
TEST_F(OrderDialogFocusTest, FocusComesBackToTheOpenerAfterTheDialogsWrite)
{
    for (const DialogAction &action : dialogActions) {
        for (const bool byKeyboard : {true, false}) {
            SCOPED_TRACE(std::string(action.name) + (byKeyboard ? " by keyboard" : " by mouse"));
            show(action);
            QPushButton *opener = button(action.opener);
            if (byKeyboard) {
                opener->setFocus(Qt::TabFocusReason);
                QTest::keyClick(opener, Qt::Key_Space);
            } else {
                QTest::mouseClick(opener, Qt::LeftButton);
            }
            // There is no wait here: the dialog must be open by the time the key press or click
            // returns.
            SectionDialog *dialog = openDialog();
            ASSERT_NE(dialog, nullptr);
            auto *text = shownChild<QPlainTextEdit>(action.typedInto);
            ASSERT_NE(text, nullptr);
            QTest::keyClicks(text, QStringLiteral("the wall is crooked"));
            if (byKeyboard) {
                // A QPlainTextEdit takes Tab as text by default, so this also needs the field to
                // pass Tab on. Five steps at most keep the loop finite if the confirm button is
                // never reached; the assertion after it then fails.
                for (int tabs = 0;
                     tabs < 5 && QApplication::focusWidget() != dialog->confirmButton(); ++tabs)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), dialog->confirmButton());
                QTest::keyClick(dialog->confirmButton(), Qt::Key_Return);
            } else {
                QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
            }
            ASSERT_TRUE(waitUntil([&] { return site.requestsTo(action.route).size() == 1; }));
            ASSERT_TRUE(waitUntil([&] {
                // The button is looked up by name on each try, because the section may rebuild it
                // after the write and leave the earlier pointer stale. It must also be enabled, or
                // Enter and Space would do nothing there.
                QPushButton *again = button(action.opener);
                return !openDialog() && again && again->isEnabled() &&
                       QApplication::focusWidget() == again;
            })) << "focus on "
                << (QApplication::focusWidget()
                        ? QApplication::focusWidget()->metaObject()->className()
                        : "nothing");
            if (byKeyboard)
                EXPECT_EQ(ringed(), button(action.opener));
            // Tab is keyboard use, so the ring is expected on the lower button even in the mouse
            // pass.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), below);
            EXPECT_EQ(ringed(), below);
        }
    }
}

} // namespace
