#pragma once

#include "features/outbox/domain/unsaved_work.h"

#include <QString>

namespace tavrik {

class AppLocalizations;

// What closing the application now would do to the work this computer has not stored, each kind
// as it is (a command not saved is lost; a delivered or removed one still stored comes back at
// the next start), then that keeping it open tries saving again.
QString unsavedOnCloseText(const UnsavedWork &work, const AppLocalizations &l10n);

// The same before signing out, then that signing out keeps that work in this window until this
// computer can save it.
QString unsavedOnSignOutText(const UnsavedWork &work, const AppLocalizations &l10n);

} // namespace tavrik
