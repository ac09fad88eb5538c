#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

class QFileDialog;

namespace tavrik {

// Opens a file dialog window-modal and asynchronously (the window goes on drawing while it is
// open), waits for its end and deletes it; gives the files chosen, none when it was cancelled.
// The end is heard from the dialog's own signal while it still lives: a resumption queued on a
// dialog being deleted is dropped with it, and the chosen files with it. A dialog gone without
// ending (the window it belonged to closed under it) gives none. Qt's own dialog lists its files
// in the interface language (LocalisedFileListing).
QCoro::Task<QStringList> filesChosenIn(QFileDialog *dialog);

} // namespace tavrik
