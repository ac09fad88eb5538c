#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class BazisFileDialog;
class Container;

// What choosing an export needs from the screen it is chosen on.
struct BazisFilePick
{
    QPointer<QWidget> screen;
    std::shared_ptr<BazisFileDialog> dialog;
    std::shared_ptr<const AppLocalizations> l10n;
    Container *container;
    qint64 limit;
    // Counts the files chosen on the screen: a file still being read when another is chosen
    // is dropped.
    std::shared_ptr<quint64> choices;
};

// Asks for an export, checks its name and size, reads it a slice per turn of the event loop and
// hands it to the import for a preview. A cancelled choice changes nothing; a refused file is
// reported in the window's message bar.
QCoro::Task<> pickAndLoadBazisFile(BazisFilePick picking);

} // namespace tavrik
