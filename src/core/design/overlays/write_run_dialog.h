#pragma once

#include "core/design/overlays/modal_panel.h"
#include "core/design/overlays/write_run.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>

class QPushButton;

namespace tavrik {

// A dialog whose confirmation sends one write in a write run: its own, or the page's when the
// page's controls must wait for it too. While the run is busy, Esc, "Cancel" and a click beside
// the dialog wait for the answer; Enter confirms, except on "Cancel", where it cancels.
//
// A page's run goes with its page, while the dialog is drawn over the window: the dialog is shown
// for the run's page and closes when that page is dropped; it holds the run so that a run gone
// meanwhile is seen, never read (the dialog then only closes).
class WriteRunDialog : public ModalPanel
{
    Q_OBJECT
public:
    virtual QPushButton *cancelButton() const = 0;
    // Sends what the dialog holds; nothing while the run is busy. Ends with the run.
    virtual QCoro::Task<> submit() = 0;

    void reject() override;

protected:
    // Without a run the dialog makes its own.
    WriteRunDialog(QWidget *parent, WriteRun *run);

    bool isWriting() const;
    // Runs the write in the dialog's run: false when it did not start (one runs, the dialog is
    // closed, or its run has gone with its page); true once the write that started has ended.
    QCoro::Task<bool> runWrite(WriteRun::Write write);
    // Shows the run's busy state on a control of the dialog.
    void bindToRun(QWidget *control, std::function<void(bool)> showBusy);

    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<WriteRun> m_run;
};

} // namespace tavrik
