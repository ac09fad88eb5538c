#include "core/design/overlays/file_dialog_choice.h"

#include "core/design/overlays/localised_file_listing.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <QPointer>

#include <coroutine>
#include <memory>
#include <utility>

namespace tavrik {

namespace {

// Resumes once the dialog has ended, or is gone without ending (its window closed under it):
// always on a later turn of the event loop, never inside the dialog's own teardown.
class DialogEnd
{
public:
    explicit DialogEnd(QDialog *dialog)
        : m_dialog(dialog)
        , m_state(std::make_shared<State>())
    {
    }

    bool await_ready() const { return !m_dialog; }

    void await_suspend(std::coroutine_handle<> handle)
    {
        m_state->handle = handle;
        const auto resume = [state = m_state] {
            QObject::disconnect(state->finished);
            QObject::disconnect(state->gone);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state] {
                    if (auto handle = std::exchange(state->handle, {}))
                        handle.resume();
                },
                Qt::QueuedConnection);
        };
        m_state->finished = QObject::connect(m_dialog, &QDialog::finished, resume);
        m_state->gone = QObject::connect(m_dialog, &QObject::destroyed, resume);
    }

    void await_resume() const {}

private:
    struct State
    {
        std::coroutine_handle<> handle;
        QMetaObject::Connection finished;
        QMetaObject::Connection gone;
    };

    QPointer<QDialog> m_dialog;
    std::shared_ptr<State> m_state;
};

} // namespace

QCoro::Task<QStringList> filesChosenIn(QFileDialog *dialog)
{
    auto chosen = std::make_shared<QStringList>();
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [chosen](const QStringList &paths) { *chosen = paths; });
    const QPointer<QFileDialog> open(dialog);
    // Qt's own dialog (the computer's speaks the computer's language) lists its files in the
    // interface language; the dialog owns the listing.
    dialog->setProxyModel(new LocalisedFileListing(dialog));
    dialog->open();
    co_await DialogEnd(dialog);
    if (open)
        open->deleteLater();
    co_return *chosen;
}

} // namespace tavrik
