/*
 * Checks that a dialog on WriteRunDialog sends once, closes by its Cancel button and stays open
 * while its write runs. GatedDialog's submit() starts a write that parks on a stored coroutine
 * handle, and the fixture opens the dialog in an active window and records the code it finishes
 * with. Tests press keys, compare the count of writes and that code, and call endWrite() to let
 * the write go on.
 */
#include "core/design/overlays/write_run.h"
#include "core/design/overlays/write_run_dialog.h"

#include "core/design/design_fixture.h"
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

// A dialog whose write waits until the test lets it end.
class GatedDialog : public WriteRunDialog
{
public:
    explicit GatedDialog(QWidget *parent)
        : WriteRunDialog(parent, nullptr)
    {
        auto *column = new QVBoxLayout(panel());
        field = new QLineEdit;
        cancel = new QPushButton(QStringLiteral("Cancel"));
        confirm = new QPushButton(QStringLiteral("Send"));
        for (QWidget *widget : {static_cast<QWidget *>(field), static_cast<QWidget *>(cancel),
                                static_cast<QWidget *>(confirm)})
            column->addWidget(widget);
        // Cancel calls reject() directly, so the refusal to close during a write has to come from
        // reject() itself.
        connect(cancel, &QPushButton::clicked, this, &GatedDialog::reject);
    }

    // This override is how the base class learns which button cancels.
    QPushButton *cancelButton() const override { return cancel; }

    // Nothing here connects Send to this method; Enter in the field reaches it through the base
    // class.
    QCoro::Task<> submit() override
    {
        QCoro::Task<bool> running = runWrite([this]() -> QCoro::Task<> {
            ++submitted;
            Awaiter awaiter{this};
            co_await awaiter;
        });
        co_await std::move(running);
    }

    void endWrite()
    {
        // Emptied before resuming, so the call in TearDown is harmless after a test has already
        // ended the write.
        if (std::coroutine_handle<> handle = std::exchange(waiting, {}))
            handle.resume();
    }

    struct Awaiter
    {
        GatedDialog *dialog;
        bool await_ready() const noexcept { return false; }
        // Keeps the handle for endWrite(); returning void leaves the coroutine suspended and
        // control with the caller.
        void await_suspend(std::coroutine_handle<> handle) { dialog->waiting = handle; }
        void await_resume() const {}
    };

    QLineEdit *field;
    QPushButton *cancel;
    QPushButton *confirm;
    int submitted = 0;
    std::coroutine_handle<> waiting;
};

class WriteRunDialogTest : public test::ThemedTest
{
protected:
    QWidget window;
    GatedDialog *dialog = nullptr;
    // Empty for as long as the dialog has not finished.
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
        // Ends a write the test left parked while its dialog still exists.
        dialog->endWrite();
        drainEvents();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClickInterval);
        test::ThemedTest::TearDown();
    }

    int doubleClickInterval = 0;

    void enterOn(QWidget *widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        QTest::keyClick(widget, Qt::Key_Return);
        drainEvents();
    }
};

TEST_F(WriteRunDialogTest, EnterOnCancelCancelsAndSendsNothing)
{
    enterOn(dialog->cancel);
    EXPECT_EQ(result, ModalPanel::Rejected);
    EXPECT_EQ(dialog->submitted, 0);
}

// The interval is zero, so the second Enter is refused because of the running write and not for
// coming too soon.
TEST_F(WriteRunDialogTest, EnterElsewhereSendsOnce)
{
    enterOn(dialog->field);
    enterOn(dialog->field); // while the first is on its way
    EXPECT_EQ(dialog->submitted, 1);
    EXPECT_FALSE(result.has_value());
}

TEST_F(WriteRunDialogTest, NothingClosesItWhileTheWriteRuns)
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
    // The same key that did nothing during the write now closes the dialog.
    QTest::keyClick(dialog->field, Qt::Key_Escape);
    drainEvents();
    EXPECT_EQ(result, ModalPanel::Rejected);
}

} // namespace
} // namespace tavrik
