#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

namespace tavrik {

// Asks a yes-or-no question before a destructive step: the title, the message, "Cancel" and a
// confirm button in the error colours. True only when the confirm button was pressed; false
// for "Cancel", Esc, a click outside the dialog, or the window going away.
QCoro::Task<bool> showConfirmDialog(QWidget *parent, QString title, QString message,
                                    QString confirmLabel);

// Tells something in a dialog with one button that closes it (as do Esc and a click outside);
// finishes when the dialog is gone. The lines stand below the message, 8 px apart from it.
QCoro::Task<> showInfoDialog(QWidget *parent, QString title, QString message, QStringList lines,
                             QString closeLabel);

} // namespace tavrik
