#include "core/design/overlays/file_dialog_choice.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>

#include <memory>

namespace tavrik {

QCoro::Task<QStringList> filesChosenIn(QFileDialog *dialog)
{
    auto chosen = std::make_shared<QStringList>();
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [chosen](const QStringList &paths) { *chosen = paths; });
    const QPointer<QFileDialog> open(dialog);
    dialog->open();
    auto ended = qCoro(dialog, &QDialog::finished);
    co_await std::move(ended);
    if (open)
        open->deleteLater();
    co_return *chosen;
}

} // namespace tavrik
