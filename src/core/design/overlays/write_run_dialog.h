#pragma once

#include "core/design/overlays/modal_panel.h"

#include <QCoro/QCoroTask>

class QPushButton;

namespace tavrik {

class WriteRun;

// A dialog whose confirmation sends one write in a write run: its own, or the page's when the
// page's controls must wait for it too. While the run is busy, Esc, "Cancel" and a click beside
// the dialog wait for the answer; Enter confirms, except on "Cancel", where it cancels.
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

    WriteRun &writeRun() const { return *m_run; }
    bool isWriting() const;

    void keyPressEvent(QKeyEvent *event) override;

private:
    WriteRun *m_run;
};

} // namespace tavrik
