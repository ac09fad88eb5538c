#pragma once

class QWidget;

namespace tavrik {

class AppLocalizations;

// The line a command card shows while the computer does not hold the command: that it is not
// saved there and is lost if the application is closed now, in the danger colour.
QWidget *notSavedNote(const AppLocalizations &l10n);

} // namespace tavrik
