#include "features/bazis/presentation/bazis_file_dialog.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace tavrik {

QCoro::Task<std::optional<QString>> DesktopBazisFileDialog::chooseFile(QWidget *parent)
{
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr, title, QString(), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    auto chosen = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [chosen](const QString &path) { *chosen = path; });
    // Window-modal and asynchronous: the window goes on drawing while it is open. The end is
    // heard from the dialog's own signal while it still lives: a resumption queued on a dialog
    // being deleted is dropped with it, and the chosen file with it.
    const QPointer<QFileDialog> open(dialog);
    dialog->open();
    auto ended = qCoro(dialog, &QDialog::finished);
    co_await std::move(ended);
    if (open)
        open->deleteLater();
    co_return *chosen;
}

Provider<std::shared_ptr<BazisFileDialog>>
    bazisFileDialogProvider("bazisFileDialog", [](Ref &) -> std::shared_ptr<BazisFileDialog> {
        return std::make_shared<DesktopBazisFileDialog>();
    });

} // namespace tavrik
