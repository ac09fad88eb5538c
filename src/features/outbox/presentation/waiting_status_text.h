#pragma once

#include "features/outbox/domain/mutation_queued.h"

#include <QString>

namespace tavrik {

class AppLocalizations;

// What is said of a command the queue keeps: that the connection is gone only when its try found
// none; otherwise only that it waits to be sent (an answer lost on the way, a gateway's error, a
// page that was not the server's), which the queue does on its own.
QString waitingStatusText(bool noConnection, const AppLocalizations &l10n);

// What is said when a command was queued: as above, unless the computer could not store it,
// which is said instead (it is lost if the application is closed).
QString queuedStatusText(const MutationQueued &queued, const AppLocalizations &l10n);

} // namespace tavrik
