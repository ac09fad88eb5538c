/*
 * Implements the file choice as a coroutine that sets up a QFileDialog for one existing file and
 * suspends until filesChosenIn delivers the selection; the provider hands this desktop version out
 * under the abstract type.
 */
#include "features/bazis/presentation/bazis_file_dialog.h"

#include "core/design/overlays/file_dialog_choice.h"

#include <QFileDialog>

namespace tavrik {

QCoro::Task<std::optional<QString>> DesktopBazisFileDialog::chooseFile(QWidget *parent,
                                                                       QString title)
{
    auto *dialog = new QFileDialog(parent ? parent->window() : nullptr, title, QString(), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    auto choosing = filesChosenIn(dialog);
    const QStringList chosen = co_await std::move(choosing);
    // An empty selection means cancelled; otherwise ExistingFile mode allows just one file, so the
    // first is the whole choice.
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

Provider<std::shared_ptr<BazisFileDialog>>
    bazisFileDialogProvider("bazisFileDialog", [](Ref &) -> std::shared_ptr<BazisFileDialog> {
        return std::make_shared<DesktopBazisFileDialog>();
    });

} // namespace tavrik
