// Presses as the platform delivers them: through the window, with a real double-click interval,
// so that the second press of a double click reaches a control only as a double-click event, as
// under X11. A double press is one press whichever event carries it; a dialog opened by a press
// holds the rest of that press, and one closed on the answer to its write holds presses for the
// interval from its close.

#include "core/design/controls/busy_button.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/overlays/icon_menu.h"
#include "core/design/overlays/modal_panel.h"
#include "core/design/overlays/write_run.h"
#include "core/design/theme/glyphs.h"

#include "core/design/design_fixture.h"
#include "support/double_click_interval.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"
#include "support/window_input.h"
#include "support/write_gate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <functional>

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using test::drainEvents;
using test::Gate;
using test::WindowInput;

class PressThroughWindowTest : public test::ThemedTest
{
protected:
    void SetUp() override
    {
        test::ThemedTest::SetUp();
        DesktopInput::install(); // as the application does
        window.resize(800, 600);
        new QVBoxLayout(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override
    {
        ModalPanel::closeAllOver(&window);
        drainEvents();
        test::ThemedTest::TearDown();
    }

    void add(QWidget *widget)
    {
        window.layout()->addWidget(widget);
        widget->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    test::SteppedClock clock;
    const test::DoubleClickInterval interval{400};
    QWidget window;
};

// A control that writes, as the screens make them: a busy button bound to the write's run, or a
// card bound whole whose button writes.
struct WriteControl
{
    const char *name;
    std::function<QPushButton *(QWidget *host, WriteRun *run, Gate &gate)> make;
};

const WriteControl writeControls[] = {
    {"BusyButton",
     [](QWidget *, WriteRun *run, Gate &gate) {
         auto *button = new BusyButton(QStringLiteral("Create delivery"));
         run->bind(button);
         QObject::connect(button, &QPushButton::clicked, run,
                          [run, &gate] { run->start(gate.write()); });
         return static_cast<QPushButton *>(button);
     }},
    {"CardButton",
     [](QWidget *host, WriteRun *run, Gate &gate) {
         auto *card = new QWidget(host);
         auto *button = new QPushButton(QStringLiteral("Dismiss"), card);
         new QHBoxLayout(card);
         card->layout()->addWidget(button);
         run->bind(card, [button](bool busy) { button->setEnabled(!busy); });
         QObject::connect(button, &QPushButton::clicked, run,
                          [run, &gate] { run->start(gate.write()); });
         return button;
     }},
};

TEST_F(PressThroughWindowTest, ADoubleOrTripleClickIsOneWriteWhenEverTheAnswerComes)
{
    for (const WriteControl &control : writeControls) {
        for (const bool answeredFirst : {true, false}) {
            for (const int clicks : {2, 3}) {
                SCOPED_TRACE(testing::Message() << control.name << " answered before the second "
                                                << answeredFirst << " clicks " << clicks);
                Gate gate;
                auto *host = new QWidget;
                new QVBoxLayout(host);
                auto *run = new WriteRun(host);
                QPushButton *button = control.make(host, run, gate);
                host->layout()->addWidget(button->parentWidget() ? button->parentWidget() : button);
                add(host);

                WindowInput::click(button);
                ASSERT_EQ(gate.entered, 1);
                if (answeredFirst) {
                    gate.release();
                    ASSERT_TRUE(test::waitUntil([&] { return !run->isBusy(); }));
                }
                for (int click = 2; click <= clicks; ++click) {
                    clock.advance(150ms);
                    WindowInput::click(button);
                }
                gate.release();
                ASSERT_TRUE(test::waitUntil([&] { return !run->isBusy(); }));
                EXPECT_EQ(gate.entered, 1);

                clock.passDoubleClickInterval();
                WindowInput::click(button);
                EXPECT_EQ(gate.entered, 2) << "a press after the interval is a press of its own";
                delete host;
                clock.passDoubleClickInterval();
            }
        }
    }
}

// A double click on a menu's entry: the first press chooses it and the menu closes; the second
// lands on what lay under the entry, a write control of the page, which takes nothing of it.
TEST_F(PressThroughWindowTest, TheRestOfADoubleClickOnAMenuEntryPressesNothingBeneathIt)
{
    Gate gate;
    auto *run = new WriteRun(&window);
    QPushButton *beneath = writeControls[0].make(&window, run, gate);
    add(beneath);
    int chosen = 0;
    IconMenu menu(&window);
    QObject::connect(menu.addRow(glyph::close, QStringLiteral("Mark as read")), &QAction::triggered,
                     [&chosen] { ++chosen; });
    const QPoint entryOnScreen = beneath->mapToGlobal(beneath->rect().center());
    menu.popup(entryOnScreen - QPoint(8, 8));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QPoint inMenu = menu.mapFromGlobal(entryOnScreen);
    ASSERT_TRUE(menu.actionGeometry(menu.actions().first()).contains(inMenu));

    WindowInput::click(&menu, inMenu);
    ASSERT_EQ(chosen, 1);
    ASSERT_TRUE(test::waitUntil([&] { return !menu.isVisible(); }));
    clock.advance(150ms);
    WindowInput::click(beneath, beneath->mapFromGlobal(entryOnScreen));
    drainEvents();
    EXPECT_EQ(gate.entered, 0) << "the second click is the menu entry's";

    clock.passDoubleClickInterval();
    WindowInput::click(beneath, beneath->mapFromGlobal(entryOnScreen));
    EXPECT_EQ(gate.entered, 1) << "a click of its own presses it";
    gate.release();
}

// A dialog over the window whose default button writes; it closes once the write has ended.
class WritingDialog : public ModalPanel
{
public:
    WritingDialog(QWidget *parent, Gate &gate)
        : ModalPanel(parent)
        , m_run(new WriteRun(this))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        auto *column = new QVBoxLayout(panel());
        auto *button = new BusyButton(QStringLiteral("Send"));
        send = button;
        column->addWidget(send);
        setDefaultButton(send);
        m_run->bind(button);
        connect(send, &QPushButton::clicked, this, [this, &gate] { write(gate); });
    }

    QPushButton *send = nullptr;

private:
    QCoro::Task<> write(Gate &gate)
    {
        const QPointer<WritingDialog> self(this);
        QCoro::Task<bool> running = m_run->run(gate.write());
        co_await std::move(running);
        if (self)
            self->accept();
    }

    WriteRun *m_run;
};

class DialogOpenerTest : public PressThroughWindowTest
{
protected:
    void SetUp() override
    {
        PressThroughWindowTest::SetUp();
        // At the window's top, where the scrim lies once the dialog is open.
        opener = new QPushButton(QStringLiteral("Close operation"), &window);
        opener->setFocusPolicy(Qt::StrongFocus);
        opener->setGeometry(16, 16, 240, 48);
        opener->show();
        QObject::connect(opener, &QPushButton::clicked, &window, [this] {
            ++opened;
            dialog = new WritingDialog(opener, gate);
            dialog->open();
        });
        opener->setFocus(Qt::TabFocusReason);
    }

    bool isOpen() const { return dialog && dialog->isOpen(); }

    QPushButton *opener = nullptr;
    QPointer<WritingDialog> dialog;
    Gate gate;
    int opened = 0;
};

TEST_F(DialogOpenerTest, TheRestOfThePressThatOpenedADialogDoesNothingInIt)
{
    struct Case
    {
        const char *name;
        std::function<void(QPushButton *)> press;
    };
    const Case cases[] = {
        {"DoubleClickOnTheScrim", [](QPushButton *opener) { WindowInput::click(opener); }},
        {"EnterTwice", [](QPushButton *opener) { WindowInput::key(opener, Qt::Key_Return); }},
        {"SpaceTwice", [](QPushButton *opener) { WindowInput::key(opener, Qt::Key_Space); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened = 0;
        gate.entered = 0;
        opener->setFocus(Qt::TabFocusReason);
        c.press(opener);
        ASSERT_TRUE(isOpen());
        clock.advance(150ms);
        c.press(opener);
        clock.advance(200ms);
        c.press(opener);
        EXPECT_TRUE(isOpen()) << "the second press is no answer";
        EXPECT_EQ(gate.entered, 0);
        EXPECT_EQ(opened, 1);

        // The user's own press, after the interval, answers it.
        clock.passDoubleClickInterval();
        c.press(opener);
        EXPECT_EQ(c.name == std::string("DoubleClickOnTheScrim") ? !isOpen() : gate.entered == 1,
                  true);
        gate.release(); // a write still waiting ends
        ModalPanel::closeAllOver(&window);
        drainEvents();
        clock.passDoubleClickInterval();
    }
}

TEST_F(DialogOpenerTest, ADialogClosedByItsSlowWriteHoldsPressesForTheIntervalFromItsClose)
{
    WindowInput::key(opener, Qt::Key_Return);
    ASSERT_TRUE(isOpen());
    clock.passDoubleClickInterval();
    WindowInput::key(opener, Qt::Key_Return);
    ASSERT_EQ(gate.entered, 1);
    clock.advance(900ms);
    gate.release();
    ASSERT_TRUE(test::waitUntil([&] { return !isOpen(); }));
    ASSERT_EQ(QApplication::focusWidget(), opener);

    for (const auto after : {150ms, 100ms, 100ms}) {
        clock.advance(after);
        WindowInput::key(opener, Qt::Key_Return);
        EXPECT_EQ(opened, 1) << "Enter after the close is part of the press that sent the write";
    }
    clock.passDoubleClickInterval();
    WindowInput::key(opener, Qt::Key_Return);
    EXPECT_EQ(opened, 2) << "a later Enter is the user's own";
}

} // namespace
} // namespace tavrik
