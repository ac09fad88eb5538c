/*
 * Checks that a write dialog turns presses into the right number of writes and cannot be closed
 * while one runs. SendDialog lays out the widgets, and its two subclasses differ in how long the
 * write lasts: GatedDialog parks it on a stored coroutine handle until endWrite(), so a test can
 * act in the middle, while FastDialog's ends at once. The first fixture sets the double-click
 * interval to zero to take timing out of play; the last test does the reverse, stepping a clock
 * against an interval of 400 ms.
 */
#include "core/design/overlays/write_dialog.h"
#include "core/design/overlays/write_run.h"

#include "core/design/design_fixture.h"
#include "support/double_click_interval.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <coroutine>

namespace tavrik {
namespace {

using test::drainEvents;

// A write dialog of one field, "Cancel" and "Send"; what "Send" writes is the subclass's.
class SendDialog : public WriteDialog
{
public:
    explicit SendDialog(QWidget *parent)
        : WriteDialog(parent, nullptr)
    {
        auto *column = new QVBoxLayout(panel());
        field = new QLineEdit;
        cancel = new QPushButton(QStringLiteral("Cancel"));
        confirm = new QPushButton(QStringLiteral("Send"));
        // The casts give the list a single element type, which pointers to different widget
        // classes would not.
        for (QWidget *widget : {static_cast<QWidget *>(field), static_cast<QWidget *>(cancel),
                                static_cast<QWidget *>(confirm)})
            column->addWidget(widget);
        // Nothing here connects Cancel to reject(), so its closing the dialog rests on this
        // registration.
        addClosingButton(cancel);
        setConfirmButton(confirm);
    }

    QLineEdit *field;
    QPushButton *cancel;
    QPushButton *confirm;
};

// A dialog whose write waits until the test lets it end.
class GatedDialog : public SendDialog
{
public:
    explicit GatedDialog(QWidget *parent)
        : SendDialog(parent)
    {
        // The task submit() returns is dropped, but the coroutine runs on, so the click handler
        // returns while the write is still waiting.
        connect(confirm, &QPushButton::clicked, this, [this] { submit(); });
    }

    QCoro::Task<> submit()
    {
        QCoro::Task<bool> running = runWrite([this]() -> QCoro::Task<> {
            // Counted before the suspension, so a test sees a write that has begun but not ended.
            ++submitted;
            Awaiter awaiter{this};
            co_await awaiter;
        });
        co_await std::move(running);
    }

    void endWrite()
    {
        // The handle is cleared before it is resumed, so a second call, such as TearDown's after a
        // test has ended the write itself, does nothing instead of resuming a coroutine twice.
        if (std::coroutine_handle<> handle = std::exchange(waiting, {}))
            handle.resume();
    }

    // Suspends whenever it is awaited, as await_ready() is false, and leaves the handle with the
    // dialog. There is room for one handle, so one write can wait at a time.
    struct Awaiter
    {
        GatedDialog *dialog;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { dialog->waiting = handle; }
        void await_resume() const {}
    };

    int submitted = 0;
    // Null unless a write is parked.
    std::coroutine_handle<> waiting;
};

class WriteDialogTest : public test::ThemedTest
{
protected:
    QWidget window;
    GatedDialog *dialog = nullptr;
    std::optional<int> result;

    void SetUp() override
    {
        test::ThemedTest::SetUp();
        // The run ends with its write, as if no press came within a double click of another.
        doubleClickInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
        window.resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        dialog = new GatedDialog(&window);
        QObject::connect(dialog, &ModalPanel::finished, [this](int value) { result = value; });
        dialog->open();
        drainEvents();
    }

    void TearDown() override
    {
        // A test may leave its write parked. Ending it here lets the coroutine finish while the
        // window and dialog exist, before the interval is put back.
        dialog->endWrite();
        drainEvents();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
        test::ThemedTest::TearDown();
    }

    // The application-wide interval found by SetUp, kept so that TearDown can restore it for later
    // tests.
    int doubleClickInterval = 0;

    void enterOn(QWidget *widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_Return);
        drainEvents();
    }
};

TEST_F(WriteDialogTest, EnterOnCancelCancelsAndSendsNothing)
{
    enterOn(dialog->cancel);
    EXPECT_EQ(result, ModalPanel::Rejected);
    EXPECT_EQ(dialog->submitted, 0);
}

// With the interval at zero, only the write still running can hold back the second Enter.
TEST_F(WriteDialogTest, EnterElsewhereSendsOnce)
{
    enterOn(dialog->field);
    enterOn(dialog->field); // while the first is on its way
    EXPECT_EQ(dialog->submitted, 1);
    EXPECT_FALSE(result.has_value());
}

// Tries Esc, a click on Cancel and Enter on Cancel while the write is parked. The same Esc closes
// the dialog once the write has ended, which shows that the write was what held it open.
TEST_F(WriteDialogTest, NothingClosesItWhileTheWriteRuns)
{
    enterOn(dialog->field);
    ASSERT_EQ(dialog->submitted, 1);
    QTest::keyClick(dialog->field, Qt::Key_Escape);
    dialog->cancel->click();
    enterOn(dialog->cancel);
    drainEvents();
    EXPECT_FALSE(result.has_value());

    dialog->endWrite();
    drainEvents();
    QTest::keyClick(dialog->field, Qt::Key_Escape);
    drainEvents();
    EXPECT_EQ(result, ModalPanel::Rejected);
}

// A dialog whose write ends as soon as it starts, as against a fast site: only the confirming
// button's press rule stands between a second Enter and a second write.
class FastDialog : public SendDialog
{
public:
    explicit FastDialog(QWidget *parent)
        : SendDialog(parent)
    {
        connect(confirm, &QPushButton::clicked, this, [this] {
            // The co_return makes the lambda a coroutine; with no co_await in it, the write waits
            // for nothing.
            startWrite([this]() -> QCoro::Task<> {
                ++written;
                co_return;
            });
        });
    }

    int written = 0;
};

class WriteDialogEnterTest : public test::ThemedTest
{
};

// Enter through the window, as the platform delivers it, on whatever each step focuses; each
// press `gap` after the one before.
TEST_F(WriteDialogEnterTest, EnterPressesTheConfirmingButtonUnderItsOwnRule)
{
    test::SteppedClock clock;
    const test::DoubleClickInterval interval(400);
    struct Press
    {
        const char *on; // "field", "cancel" or "confirm"
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        int gap = 0; // ms after the press before
    };
    struct Case
    {
        const char *name;
        QList<Press> presses;
        int writes;
        bool closed;
    };
    // Against the interval of 400 ms, a gap of 150 or 250 makes the second press a repeat, so one
    // write; 450 makes it a press of its own, so two. The fourth case shows that the button and
    // the field share one rule: a press on the first counts against Enter in the second.
    const QList<Case> cases{
        {"Enter in a field", {{"field"}}, 1, false},
        {"Enter on Cancel", {{"cancel"}}, 0, true},
        {"Enter twice in a field within the interval", {{"field"}, {"field", {}, 150}}, 1, false},
        {"Enter on the button, then in a field within the interval",
         {{"confirm"}, {"field", {}, 250}},
         1,
         false},
        {"Enter twice in a field, the interval apart", {{"field"}, {"field", {}, 450}}, 2, false},
        {"Shift+Enter in a field", {{"field", Qt::ShiftModifier}}, 0, false},
        {"Ctrl+Enter in a field", {{"field", Qt::ControlModifier}}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto *dialog = new FastDialog(&window);
        bool rejected = false;
        QObject::connect(dialog, &ModalPanel::rejected, [&rejected] { rejected = true; });
        dialog->open();
        drainEvents();
        for (const Press &press : c.presses) {
            // Time moves only here and at the end of a case, so a slow machine cannot stretch a
            // gap of 150 ms past the interval.
            clock.advance(std::chrono::milliseconds(press.gap));
            QWidget *target = dialog->field;
            if (QString(press.on) == "cancel")
                target = dialog->cancel;
            else if (QString(press.on) == "confirm")
                target = dialog->confirm;
            target->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), target);
            // Sent to the window, which passes it to the focused widget; hence the check of the
            // focus just before.
            QTest::keyClick(window.windowHandle(), Qt::Key_Return, press.modifiers);
            drainEvents();
        }
        EXPECT_EQ(dialog->written, c.writes);
        EXPECT_EQ(rejected, c.closed);
        // The clock is shared by the cases, so it moves on past the interval; the next case's
        // first press would otherwise count as a repeat of this one's last.
        clock.passDoubleClickInterval();
    }
}

} // namespace
} // namespace tavrik
