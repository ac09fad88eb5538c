#include "core/design/overlays/write_run_dialog.h"

#include <QKeyEvent>
#include <QPushButton>

namespace tavrik {

WriteRunDialog::WriteRunDialog(QWidget *parent, WriteRun *run)
    : ModalPanel(parent)
    , m_run(run ? run : new WriteRun(this))
{
    if (!run)
        return;
    if (run->host())
        setShownFor(run->host());
    // The page went some other way than being dropped: the dialog closes on the next turn,
    // outside the page's destruction.
    connect(run, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { done(Rejected); }, Qt::QueuedConnection);
    });
}

bool WriteRunDialog::isWriting() const
{
    return m_run && m_run->isBusy();
}

QCoro::Task<bool> WriteRunDialog::runWrite(WriteRun::Write write)
{
    if (!m_run || !isOpen())
        co_return false;
    QCoro::Task<bool> running = m_run->run(std::move(write));
    const bool started = co_await std::move(running);
    co_return started;
}

void WriteRunDialog::bindToRun(QWidget *control, std::function<void(bool)> showBusy)
{
    if (m_run)
        m_run->bind(control, std::move(showBusy));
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
