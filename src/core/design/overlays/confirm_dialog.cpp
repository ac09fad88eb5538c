/*
 * Wraps the two panels as coroutines: each function makes a panel, opens it and suspends until the
 * panel's own signal arrives. The panel emits that signal when it closes or, failing that, from
 * its destructor, so the wait also ends when the window goes away.
 */
#include "core/design/overlays/confirm_dialog.h"

#include "core/async/next_signal.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/overlays/info_panel.h"
#include "core/design/theme/design_strings.h"

namespace tavrik {

QCoro::Task<bool> showConfirmDialog(QWidget *parent, QString title, QString message,
                                    QString confirmLabel)
{
    // The texts of the interface language are read before the dialog opens.
    const QString cancel = DesignStrings::current().cancel;
    auto *dialog = new ConfirmPanel(parent, title, message, cancel, confirmLabel);
    // ModalPanel::done() reads this attribute and schedules the deletion, so nothing here deletes
    // the dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    NextSignal answer(dialog, &ConfirmPanel::answered);
    co_return co_await answer;
}

QCoro::Task<> showInfoDialog(QWidget *parent, QString title, QString message, QStringList lines,
                             QString closeLabel)
{
    auto *dialog = new InfoPanel(parent, title, message, lines, closeLabel);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    NextSignal closed(dialog, &InfoPanel::closed);
    co_await closed;
}

} // namespace tavrik
