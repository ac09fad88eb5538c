#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace tavrik {

// Asks a yes-or-no question before a destructive step: the title, the message, "Cancel" and a
// confirm button in the error colours. True only when the confirm button was pressed; false
// for "Cancel", Esc, a click outside the dialog, or the window going away.
QCoro::Task<bool> showConfirmDialog(QWidget *parent, QString title, QString message,
                                    QString confirmLabel);

} // namespace tavrik
