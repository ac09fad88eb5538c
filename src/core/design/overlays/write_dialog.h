#pragma once

#include "core/design/overlays/modal_panel.h"
#include "core/design/overlays/write_run.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

#include <exception>
#include <functional>

class QAbstractButton;

namespace tavrik {

class ErrorBox;

// A dialog whose confirmation sends a write: every dialog that writes is one, so each keeps the
// same keys, the same busy state and the same end.
//
// Enter anywhere in the dialog presses its confirming button, through that button's own press
// rule (PressGuard): Enter pressed twice, or a click and then Enter, within the double-click
// interval is one press. Enter on a focused closing button (Cancel, close) presses that one; with
// Shift or Ctrl held it presses nothing.
//
// The write runs in a write run: the dialog's own, or the page's when the page's controls must
// wait for it too. The run's busy state is the dialog's: from the press until the write, and the
// reads it awaits, have ended, the confirming button is busy, the closing buttons are disabled
// and neither Esc nor a click beside the dialog closes it (unless the dialog lets them close it
// meanwhile). A page's run goes with its page, while the dialog is drawn over the window: the
// dialog is shown for the run's page and closes when the run goes.
//
// A write whose answer was lost, or could not be read, may have been carried out: the dialog
// closes onto its page (read again by then) and the window's message bar says to check before
// trying again. Any other failure stays in its error box, with what was typed kept.
class WriteDialog : public ModalPanel
{
    Q_OBJECT
public:
    // Whether its write is on its way (the run is busy).
    bool isWriting() const;

    // Shows the failure of the dialog's write; call it once what the write may have changed was
    // read again.
    void showFailure(std::exception_ptr failure);

public Q_SLOTS:
    void reject() override;

protected:
    // Without a run the dialog makes its own.
    WriteDialog(QWidget *parent, WriteRun *run, Placement placement = Placement::centre);

    // The button that confirms: bound to the run, Enter presses it.
    void setConfirmButton(QAbstractButton *button);
    // A button that closes the dialog (Cancel, close): it rejects, and waits with the write.
    void addClosingButton(QAbstractButton *button);
    // Where a failure is shown; cleared at the next press.
    void setErrorBox(ErrorBox *box);
    // Closing abandons only the dialog while its write runs: the run tells the outcome in the
    // window's message bar.
    void setClosableWhileWriting(bool closable);

    // Runs the write in the dialog's run: false when it did not start (one runs, the dialog is
    // closed, or its run has gone with its page).
    bool startWrite(WriteRun::Write write);
    // The same, awaited: true once the write that started has ended.
    QCoro::Task<bool> runWrite(WriteRun::Write write);
    // Shows the run's busy state on a control of the dialog.
    void bindToRun(QWidget *control, std::function<void(bool)> showBusy);

    // The run became busy or free again; the dialog's own buttons have followed it already.
    virtual void showWriting(bool writing);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A press key as pressed alone, not held down.
    static bool isOwnPress(const QKeyEvent *key);
    void followRun(bool writing);
    bool closesWhileWriting() const { return m_closableWhileWriting || !isWriting(); }

    QPointer<WriteRun> m_run;
    QPointer<QAbstractButton> m_confirm;
    QList<QPointer<QAbstractButton>> m_closing;
    QPointer<ErrorBox> m_error;
    bool m_closableWhileWriting = false;
};

} // namespace tavrik
