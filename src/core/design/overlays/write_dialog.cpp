#include "core/design/overlays/write_dialog.h"

#include "core/design/controls/busy_button.h"
#include "core/design/controls/error_box.h"
#include "core/design/controls/press_guard.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/states/error_message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace tavrik {

WriteDialog::WriteDialog(QWidget *parent, WriteRun *run, Placement placement)
    : ModalPanel(parent, placement)
    , m_run(run ? run : new WriteRun(this))
{
    connect(m_run, &WriteRun::busyChanged, this, &WriteDialog::followRun);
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

bool WriteDialog::isWriting() const
{
    return m_run && m_run->isBusy();
}

void WriteDialog::setConfirmButton(QAbstractButton *button)
{
    m_confirm = button;
    PressGuard::of(button);
    bindToRun(button, [button](bool busy) {
        if (auto *busyButton = qobject_cast<BusyButton *>(button))
            busyButton->setBusy(busy);
        else
            button->setEnabled(!busy);
    });
}

void WriteDialog::addClosingButton(QAbstractButton *button)
{
    m_closing.append(button);
    button->installEventFilter(this);
    connect(button, &QAbstractButton::clicked, this, &WriteDialog::reject);
    button->setEnabled(closesWhileWriting());
}

void WriteDialog::setErrorBox(ErrorBox *box)
{
    m_error = box;
}

void WriteDialog::setClosableWhileWriting(bool closable)
{
    m_closableWhileWriting = closable;
    followRun(isWriting());
}

bool WriteDialog::startWrite(WriteRun::Write write)
{
    return m_run && isOpen() && m_run->start(std::move(write));
}

QCoro::Task<bool> WriteDialog::runWrite(WriteRun::Write write)
{
    if (!m_run || !isOpen())
        co_return false;
    QCoro::Task<bool> running = m_run->run(std::move(write));
    const bool started = co_await std::move(running);
    co_return started;
}

void WriteDialog::bindToRun(QWidget *control, std::function<void(bool)> showBusy)
{
    if (m_run)
        m_run->bind(control, std::move(showBusy));
}

void WriteDialog::followRun(bool writing)
{
    // A new press: the last failure is over.
    if (writing && m_error)
        m_error->setText(std::nullopt);
    for (const QPointer<QAbstractButton> &button : std::as_const(m_closing))
        if (button)
            button->setEnabled(closesWhileWriting());
    showWriting(writing);
}

void WriteDialog::showWriting(bool) {}

void WriteDialog::showFailure(std::exception_ptr failure)
{
    if (closeAfterUnconfirmedWrite(failure))
        return;
    if (m_error) {
        m_error->setText(errorMessageOf(failure));
        revealInScroll(m_error);
    }
}

void WriteDialog::reject()
{
    // A running write is not abandoned half-way: the dialog waits for its answer.
    if (!closesWhileWriting())
        return;
    ModalPanel::reject();
}

bool WriteDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a closing button presses that button, not the confirming one.
    if (event->type() == QEvent::KeyPress) {
        for (const QPointer<QAbstractButton> &button : std::as_const(m_closing)) {
            if (button != watched)
                continue;
            auto *key = static_cast<QKeyEvent *>(event);
            if (!isPressKey(key, button))
                break;
            if (isOwnPress(key) && button->isEnabled())
                button->click();
            return true;
        }
    }
    return ModalPanel::eventFilter(watched, event);
}

void WriteDialog::keyPressEvent(QKeyEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    if (!isPressKey(event, focused ? focused : this)) {
        ModalPanel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!isOwnPress(event) || !m_confirm)
        return;
    // On the confirming button, that button's own press, which its guard has judged; anywhere
    // else in the dialog, a press of it under the same rule.
    if ((focused == m_confirm || PressGuard::admits(m_confirm)) && m_confirm->isVisible() &&
        m_confirm->isEnabled())
        m_confirm->click();
}

bool WriteDialog::isOwnPress(const QKeyEvent *key)
{
    // With Shift or Ctrl it is another key; held down, it is the press it began.
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !key->isAutoRepeat();
}

} // namespace tavrik
