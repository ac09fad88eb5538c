#include "core/design/confirm_dialog.h"

#include "core/design/confirm_panel.h"
#include "core/design/design_strings.h"

#include <QCoreApplication>
#include <QPointer>

#include <coroutine>

namespace tavrik {

namespace {

// Waits for the dialog's one answer. Unlike a plain signal wait it also completes when the
// dialog is destroyed unanswered (the panel answers false from its destructor), and it resumes
// on the next event-loop turn, outside the dialog's own signal handling.
class AnswerAwaiter
{
public:
    explicit AnswerAwaiter(ConfirmPanel *dialog)
        : m_dialog(dialog)
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_connection =
            QObject::connect(m_dialog, &ConfirmPanel::answered, [this, waiting](bool yes) {
                QObject::disconnect(m_connection);
                m_answer = yes;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [waiting] { waiting.resume(); },
                    Qt::QueuedConnection);
            });
    }

    bool await_resume() const noexcept { return m_answer; }

private:
    ConfirmPanel *m_dialog;
    QMetaObject::Connection m_connection;
    bool m_answer = false;
};

} // namespace

QCoro::Task<bool> showConfirmDialog(QWidget *parent, QString title, QString message,
                                    QString confirmLabel)
{
    // The texts of the interface language are read before the dialog opens.
    const QString cancel = DesignStrings::current().cancel;
    auto *dialog = new ConfirmPanel(parent, title, message, cancel, confirmLabel);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    co_return co_await AnswerAwaiter(dialog);
}

} // namespace tavrik
