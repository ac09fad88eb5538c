/*
 * Checks how panels drawn inside a window take the keyboard, answer it and give it back. The
 * fixture's window holds one button and two shortcuts that raise a common counter; open() starts a
 * coroutine that asks a question from that button, and the answer lands in the fixture once the
 * panel is done. Tests press keys on whatever has the focus, so the focus decides what each key
 * does. The tests of the default button and of the returning focus build a bare ModalPanel instead
 * and close it themselves.
 */
#include "core/design/controls/focus_ring.h"
#include "core/design/overlays/confirm_dialog.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/overlays/modal_panel.h"

#include "core/design/design_fixture.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace tavrik {
namespace {

using test::drainEvents;
using test::waitUntil;

// A window with a button and a window-wide Esc shortcut of its own, as the shell has.
class ModalPanelTest : public test::ThemedTest
{
protected:
    // Declared before the button, whose initializer takes the window as its parent and owner.
    QWidget window;
    QPushButton *beneath = new QPushButton(QStringLiteral("Beneath"), &window);
    // Raised by Esc and by Alt+Left alike, so zero means neither shortcut got through.
    int shortcutRuns = 0;
    // Empty until the coroutine resumes, which tells "not answered yet" from a false answer.
    std::optional<bool> answer;

    void SetUp() override
    {
        test::ThemedTest::SetUp();
        new QVBoxLayout(&window);
        window.layout()->addWidget(beneath);
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        QObject::connect(escape, &QShortcut::activated, [this] { ++shortcutRuns; });
        auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), &window);
        QObject::connect(back, &QShortcut::activated, [this] { ++shortcutRuns; });
        window.resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The focus has to be here before a panel opens, as the tests expect it back on this
        // button afterwards.
        beneath->setFocus(Qt::MouseFocusReason);
    }

    // A dialog still open when a test ends answers before the fixture goes, so the waiting
    // coroutine writes its answer into a live fixture.
    void TearDown() override
    {
        // Deleting null does nothing, so this also serves tests whose panel has already gone. The
        // drain after it lets the coroutine resume while the answer still exists.
        delete window.findChild<ConfirmPanel *>();
        drainEvents();
        test::ThemedTest::TearDown();
    }

    // Takes pointers as parameters, which are copied into the coroutine frame and so outlast the
    // call. It suspends until the dialog answers, then writes the answer through the pointer.
    static QCoro::Task<> ask(QWidget *parent, std::optional<bool> *answer)
    {
        *answer = co_await showConfirmDialog(parent, QStringLiteral("Delete?"),
                                             QStringLiteral("It cannot be undone."),
                                             QStringLiteral("Delete"));
    }

    // A QCoro task starts at once and runs on after its Task object is dropped, so the question
    // stays open while the test continues. Gives null when the window holds no such panel.
    ConfirmPanel *open()
    {
        ask(beneath, &answer);
        drainEvents();
        return window.findChild<ConfirmPanel *>();
    }

    // Looks the focused widget up at each call, so one key can decide where the next goes: after
    // Tab has moved the focus from Cancel, Enter lands on Delete. Some widget must have the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
};

// The question is asked with the button as parent, yet the panel has to become a child of the
// button's window and cover all of it, before and after a resize.
TEST_F(ModalPanelTest, IsDrawnInsideTheWindowOverItsWholeClientArea)
{
    ConfirmPanel *panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isWindow());
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_EQ(panel->geometry(), window.rect());
    window.resize(700, 500);
    drainEvents();
    EXPECT_EQ(panel->geometry(), window.rect()) << "follows the window's size";
}

// Cancel and Delete are the only two stops. From Cancel, one Tab or one Shift+Tab therefore
// reaches Delete, and two Tabs come round to Cancel again.
TEST_F(ModalPanelTest, ADestructiveQuestionFocusesTheSafeAnswerAndKeysAnswerIt)
{
    struct Case
    {
        const char *keys;
        std::function<void()> act;
        bool expected;
    };
    const std::vector<Case> cases{
        {"Enter on the focused Cancel", [] { press(Qt::Key_Return); }, false},
        {"Tab, then Enter on Delete", [] { press(Qt::Key_Tab), press(Qt::Key_Enter); }, true},
        {"Tab, Tab (round to Cancel), Enter",
         [] { press(Qt::Key_Tab), press(Qt::Key_Tab), press(Qt::Key_Return); }, false},
        {"Shift+Tab, then Enter on Delete",
         [] { press(Qt::Key_Backtab, Qt::ShiftModifier), press(Qt::Key_Return); }, true},
        {"Esc", [] { press(Qt::Key_Escape); }, false},
        {"Space on Delete after Tab", [] { press(Qt::Key_Tab), press(Qt::Key_Space); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // The fixture lives through all the cases; an answer left from the case before would end
        // the wait below at once.
        answer.reset();
        ConfirmPanel *panel = open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), panel->cancelButton());
        c.act();
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.expected);
        drainEvents();
        EXPECT_EQ(shortcutRuns, 0) << "the window's shortcuts stay put";
        EXPECT_EQ(QApplication::focusWidget(), beneath) << "focus returns where it was";
    }
}

TEST_F(ModalPanelTest, TabAndShortcutsNeverReachThePageBeneath)
{
    ConfirmPanel *panel = open();
    ASSERT_NE(panel, nullptr);
    // Five presses are more than the panel's two stops, so the way round from the last to the
    // first is covered too.
    for (int i = 0; i < 5; ++i) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget())) << i;
    }
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shortcutRuns, 0);
    // The panel spans the whole window, so a point three pixels in from its corner lies outside
    // the question itself.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer) << "a click on the scrim";
    // The focus is back on the page by now, so the key that the panel would have kept takes the
    // counter from 0 to 1.
    press(Qt::Key_Escape);
    EXPECT_EQ(shortcutRuns, 1) << "once the dialog is gone, the window's own again";
}

TEST_F(ModalPanelTest, EnterInAFieldPressesTheDefaultButtonOnce)
{
    auto *panel = new ModalPanel(&window);
    // Asks Qt to delete the panel once it closes, so nothing after the Enter may touch it; the
    // checks read locals only.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(panel->panel());
    auto *field = new QLineEdit;
    auto *ok = new QPushButton(QStringLiteral("Rename"));
    column->addWidget(field);
    column->addWidget(ok);
    panel->setDefaultButton(ok);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    // Slots run in the order they were connected, so the click is counted before the panel is
    // accepted.
    QObject::connect(ok, &QPushButton::clicked, panel, &ModalPanel::accept);
    std::optional<int> result;
    QObject::connect(panel, &ModalPanel::finished, [&](int r) { result = r; });
    // The field is not visible yet, so Qt only remembers it as the focus widget to be; open() has
    // to respect that choice.
    field->setFocus();
    panel->open();
    EXPECT_EQ(QApplication::focusWidget(), field) << "the dialog's own choice stands";
    press(Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(result, ModalPanel::Accepted);
}

TEST_F(ModalPanelTest, TheFocusRingShowsForTheKeyboardOnlyAndOverTheDialog)
{
    FocusRing::install();
    press(Qt::Key_Tab); // the only stop: focus stays, and the keyboard is in use
    drainEvents();
    FocusRing *ring = FocusRing::shownIn(&window);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->target(), beneath);
    // The ring lies outside its target by its own width plus the gap. Were the two 4 together, a
    // button at x 10 and 100 wide would have a ring at x 6 and 108 wide.
    const int out = FocusRing::width + FocusRing::gap;
    EXPECT_EQ(ring->ringRect(), beneath->geometry().adjusted(-out, -out, out, out));

    ConfirmPanel *panel = open();
    ASSERT_NE(panel, nullptr);
    press(Qt::Key_Tab);
    drainEvents();
    // Looked up again, as the pointer from before the dialog need not be the ring shown now.
    ring = FocusRing::shownIn(&window);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->target(), panel->confirmButton());
    // Qt paints sibling widgets in the order of the parent's children, so the last one is on top.
    EXPECT_EQ(window.children().last(), ring) << "drawn above the dialog";

    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(FocusRing::shownIn(&window), nullptr) << "a click leaves no ring";
    beneath->setFocus(Qt::MouseFocusReason);
    drainEvents();
    EXPECT_EQ(FocusRing::shownIn(&window), nullptr);
}

// Where the focus goes when a dialog closes: back to the control that opened it; beside it while
// it is disabled (busy with the dialog's write); when it was drawn anew meanwhile (its page read
// again), to the control in its place, but only for a name the page gave that control alone: a
// name each record's control shares never leads to another record's; else to the page's first
// control, and with the page hidden nowhere. Never into the closed dialog.
TEST_F(ModalPanelTest, ClosedItGivesTheFocusBackToThePage)
{
    struct Case
    {
        const char *name;
        int sharingTheName; // controls named as the opener when the dialog opens, itself included
        std::function<void(QWidget *page, QPushButton *opener)> meanwhile;
        const char *focused; // the object name of the focused widget; "" for none
    };
    // Stands in for a page that reads itself again: the old button is hidden at once and deleted
    // later, and the given number of new ones take its name. None leaves the opener without a
    // successor, one gives a clear successor, two leave it open which is meant.
    const auto drawAnew = [](QWidget *page, QPushButton *opener, int copies) {
        opener->hide();
        opener->deleteLater();
        for (int i = 0; i < copies; ++i) {
            auto *again = new QPushButton(QStringLiteral("Open"));
            again->setObjectName(QStringLiteral("opener"));
            page->layout()->addWidget(again);
            again->show();
        }
    };
    // In "drawn anew twice" the name was the opener's alone, but two buttons bear it at the close,
    // so neither is taken. In "a record's, gone" two shared it from the start; one is still there,
    // yet it is another record's, so the focus goes to "first".
    const QList<Case> cases{
        {"still there", 1, [](QWidget *, QPushButton *) {}, "opener"},
        {"busy", 1, [](QWidget *, QPushButton *o) { o->setEnabled(false); }, "page"},
        {"drawn anew", 1, [&](QWidget *p, QPushButton *o) { drawAnew(p, o, 1); }, "opener"},
        {"drawn anew twice", 1, [&](QWidget *p, QPushButton *o) { drawAnew(p, o, 2); }, "first"},
        {"a record's, gone", 2, [&](QWidget *p, QPushButton *o) { drawAnew(p, o, 0); }, "first"},
        {"page hidden", 1, [](QWidget *p, QPushButton *) { p->hide(); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *page = new QWidget(&window);
        page->setObjectName(QStringLiteral("page"));
        new QVBoxLayout(page);
        window.layout()->addWidget(page);
        auto *first = new QPushButton(QStringLiteral("First"));
        first->setObjectName(QStringLiteral("first"));
        page->layout()->addWidget(first);
        // Ends as the last button made; with two sharing the name, the earlier one plays the other
        // record's control.
        QPushButton *opener = nullptr;
        for (int i = 0; i < c.sharingTheName; ++i) {
            opener = new QPushButton(QStringLiteral("Open"));
            opener->setObjectName(QStringLiteral("opener"));
            page->layout()->addWidget(opener);
        }
        page->show();
        opener->setFocus(Qt::TabFocusReason);

        auto *dialog = new ModalPanel(page);
        auto *column = new QVBoxLayout(dialog->panel());
        auto *field = new QLineEdit;
        auto *ok = new QPushButton(QStringLiteral("Create"));
        column->addWidget(field);
        column->addWidget(ok);
        dialog->setDefaultButton(ok);
        dialog->open();
        // With the focus inside the dialog, the change to the page cannot move it, so where it
        // ends up is the work of the close.
        field->setFocus(Qt::OtherFocusReason);
        c.meanwhile(page, opener);
        drainEvents();
        dialog->accept();

        QWidget *focused = QApplication::focusWidget();
        EXPECT_EQ(focused ? focused->objectName() : QString(), QString(c.focused));
        EXPECT_FALSE(focused && dialog->isAncestorOf(focused));
        // The window outlives the rounds, so page and dialog are removed here; otherwise the next
        // round would find names such as "opener" left from this one.
        delete dialog;
        delete page;
        beneath->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace
} // namespace tavrik
