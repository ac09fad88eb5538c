#include "core/design/overlays/write_run_dialog.h"

#include "core/design/overlays/write_run.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tavrik {

WriteRunDialog::WriteRunDialog(QWidget *parent, WriteRun *run)
    : ModalPanel(parent)
    , m_run(run ? run : new WriteRun(this))
{
}

bool WriteRunDialog::isWriting() const
{
    return m_run->isBusy();
}

void WriteRunDialog::reject()
{
    if (isWriting())
        return; // Esc and "Cancel" wait for the answer
    ModalPanel::reject();
}

void WriteRunDialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (focusWidget() == cancelButton())
            reject();
        else
            submit();
        event->accept();
        return;
    }
    ModalPanel::keyPressEvent(event);
}

} // namespace tavrik
