/*
 * Swaps the content of a slot in a live window through swapView and checks what carries over: the
 * scroll position, and where the keyboard focus goes. The swaps of a test share slot and current,
 * so a swap replaces the view that the one before it put there. A replaced view goes away with the
 * deferred deletions, so the tests call deleteReplaced before they check that it is gone.
 */
#include "core/design/layout/view_swap.h"

#include "core/design/layout/vertical_scroll.h"

#include "core/design/design_fixture.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace tavrik {
namespace {

using test::drainEvents;
using test::waitUntil;

// A window with a button above the swapped slot: where a focus that moves on lands.
class ViewSwapTest : public test::ThemedTest
{
protected:
    // Declared first because the initializers below use its address as the parent; as the parent
    // it also deletes the button and the slot.
    QWidget window;
    QPushButton *before = new QPushButton(QStringLiteral("Before"), &window);
    QWidget *slot = new QWidget(&window);
    QPointer<QWidget> current;

    void SetUp() override
    {
        test::ThemedTest::SetUp();
        auto *column = new QVBoxLayout(&window);
        column->addWidget(before);
        column->addWidget(slot);
        new QVBoxLayout(slot);
        window.resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Runs the deletions the swaps left for the event loop.
    static void deleteReplaced()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QWidget *tallPage()
    {
        auto *page = new QWidget;
        page->setMinimumHeight(3000);
        return page;
    }
};

TEST_F(ViewSwapTest, AScrollingViewDrawnAnewOpensWhereTheReaderWas)
{
    swapView(slot->layout(), current, verticalScroll(tallPage()));
    QPointer<QScrollArea> first = qobject_cast<QScrollArea *>(current.data());
    // The layout has to run before the scroll bar has its range, or setValue would clamp 700. A
    // 3000 px page in a 300 px window leaves at least 2700.
    drainEvents();
    first->verticalScrollBar()->setValue(700);

    swapView(slot->layout(), current, verticalScroll(tallPage()));
    auto *second = qobject_cast<QScrollArea *>(current.data());
    ASSERT_NE(second, first.data());
    EXPECT_EQ(second->verticalScrollBar()->value(), 700);
    deleteReplaced();
    EXPECT_TRUE(first.isNull());
}

// A focus inside the replaced view moves on to the next control only when the view is hidden.
TEST_F(ViewSwapTest, TheFocusInAReplacedViewMovesOnOnlyWhenItIsHidden)
{
    struct Case
    {
        ReplacedView replaced;
        bool focusOnOtherControl;
    };
    for (const Case &c :
         {Case{ReplacedView::hidden, true}, Case{ReplacedView::leftUntilDeleted, false}}) {
        auto *field = new QLineEdit;
        swapView(slot->layout(), current, field);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));

        QPointer<QWidget> replaced = field;
        // A plain QWidget takes no focus by default, so the button is where the focus can go.
        // Hiding the focused field passes the focus on; destroying it while still visible leaves
        // none, hence nullptr.
        swapView(slot->layout(), current, new QWidget, c.replaced);
        deleteReplaced();
        EXPECT_TRUE(replaced.isNull());
        const QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(focus, c.focusOnOtherControl ? before : nullptr)
            << "replaced " << static_cast<int>(c.replaced);
    }
}

} // namespace
} // namespace tavrik
