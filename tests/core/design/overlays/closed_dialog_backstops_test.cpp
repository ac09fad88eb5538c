// A dialog that is closed (or not opened yet) sends nothing, however a key or a press reaches it.
// Three guards say so, one behind the other: the panel takes no key while it is not open, a
// request dialog confirms only while open, and a write-run dialog starts its write only while
// open. Each row reaches a closed dialog past the other two: what gets through when its guard
// alone is gone.

#include "core/design/overlays/modal_panel.h"
#include "core/design/overlays/request_dialog.h"
#include "core/design/overlays/write_dialog.h"
#include "core/design/overlays/write_run.h"

#include "core/design/controls/busy_button.h"
#include "core/design/design_fixture.h"
#include "support/wait_for.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace tavrik {
namespace {

// A panel whose own Enter sends at once, with no check of its own.
class EagerPanel : public ModalPanel
{
public:
    explicit EagerPanel(QWidget *parent)
        : ModalPanel(parent)
    {
        new QVBoxLayout(panel());
    }

    int sent = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return)
            ++sent;
        ModalPanel::keyPressEvent(event);
    }
};

class CountingRequestDialog : public RequestDialog
{
public:
    explicit CountingRequestDialog(QWidget *parent)
        : RequestDialog(parent, 480)
    {
        column()->addWidget(actionRow(QStringLiteral("Cancel"), QStringLiteral("Send")));
    }

    int sent = 0;

protected:
    void submit() override { ++sent; }
};

class CountingWriteRunDialog : public WriteDialog
{
public:
    CountingWriteRunDialog(QWidget *parent, WriteRun *run)
        : WriteDialog(parent, run)
    {
        auto *column = new QVBoxLayout(panel());
        cancel = new QPushButton(QStringLiteral("Cancel"));
        column->addWidget(cancel);
    }

    QCoro::Task<> submit()
    {
        QCoro::Task<bool> running = runWrite([this]() -> QCoro::Task<> {
            ++sent;
            co_return;
        });
        co_await std::move(running);
    }

    QPushButton *cancel;
    int sent = 0;
};

struct ClosedDialogCase
{
    const char *name;
    friend void PrintTo(const ClosedDialogCase &c, std::ostream *out) { *out << c.name; }
    // Makes the dialog over the page, opened and closed (or never opened), reaches it as a key or
    // a press would, and returns how many writes it sent.
    std::function<int(QWidget &page)> reachClosed;
};

class ClosedDialogBackstopTest : public test::ThemedTest,
                                 public ::testing::WithParamInterface<ClosedDialogCase>
{
protected:
    QWidget window;
    QWidget *page = nullptr;

    void SetUp() override
    {
        test::ThemedTest::SetUp();
        page = new QWidget(&window);
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_P(ClosedDialogBackstopTest, SendsNothing)
{
    EXPECT_EQ(GetParam().reachClosed(*page), 0);
}

// Closed dialogs are kept (not deleted on close), so the key can be sent to them afterwards: a
// deferred deletion may still be pending when one comes.
int keyToAClosedPanel(QWidget &page)
{
    EagerPanel dialog(&page);
    dialog.open();
    dialog.reject();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EagerPanel unopened(&page);
    QTest::keyClick(&unopened, Qt::Key_Return);
    return dialog.sent + unopened.sent;
}

// A press of the confirming button that lands after the dialog closed (a click animated before,
// a press begun before the page left).
int pressOnAClosedRequestDialog(QWidget &page)
{
    CountingRequestDialog dialog(&page);
    dialog.open();
    dialog.reject();
    dialog.confirmButton()->click();
    return dialog.sent;
}

// What the dialog's Enter runs, reached after it closed.
int submitOfAClosedWriteRunDialog(QWidget &page)
{
    auto *run = new WriteRun(&page);
    CountingWriteRunDialog dialog(&page, run);
    dialog.open();
    dialog.reject();
    test::awaitTask(dialog.submit());
    test::drainEvents();
    return dialog.sent;
}

INSTANTIATE_TEST_SUITE_P(
    Guards, ClosedDialogBackstopTest,
    ::testing::Values(ClosedDialogCase{"AKeyToAClosedPanel", keyToAClosedPanel},
                      ClosedDialogCase{"APressOnAClosedRequestDialog", pressOnAClosedRequestDialog},
                      ClosedDialogCase{"TheSubmitOfAClosedWriteRunDialog",
                                       submitOfAClosedWriteRunDialog}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrik
