#include "core/design/confirm_dialog.h"

#include "core/design/confirm_panel.h"
#include "core/design/design_strings.h"

#include <QCoro/QCoroSignal>

namespace tavrik {

QCoro::Task<bool> showConfirmDialog(QWidget *parent, QString title, QString message,
                                    QString confirmLabel)
{
    // The texts of the interface language are read before the dialog opens.
    const QString cancel = DesignStrings::current().cancel;
    auto *dialog = new ConfirmPanel(parent, title, message, cancel, confirmLabel);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const bool confirmed = co_await qCoro(dialog, &ConfirmPanel::answered);
    co_return confirmed;
}

} // namespace tavrik
