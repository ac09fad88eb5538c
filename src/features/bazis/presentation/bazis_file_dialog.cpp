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
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto chosen = std::make_shared<std::optional<QString>>();
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [chosen](const QString &path) { *chosen = path; });
    // Window-modal and asynchronous: the window goes on drawing while it is open. It is
    // deleted when closed either way, or with the window.
    dialog->open();
    co_await qCoro(dialog, &QObject::destroyed);
    co_return *chosen;
}

Provider<std::shared_ptr<BazisFileDialog>>
    bazisFileDialogProvider("bazisFileDialog", [](Ref &) -> std::shared_ptr<BazisFileDialog> {
        return std::make_shared<DesktopBazisFileDialog>();
    });

} // namespace tavrik
