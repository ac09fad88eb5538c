#pragma once

#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/domain/wait_reason.h"

#include <QString>

namespace tavrik {

class AppLocalizations;

// What is said of a command the queue keeps: that the connection is gone only when its try found
// none; that the server may have carried it out when its answer was lost or could not be read
// (the queue sends it again under the same key, which the server carries out once); otherwise
// only that it waits to be sent (a gateway's error, a page that was not the server's), which the
// queue does on its own.
QString waitingStatusText(WaitReason reason, const AppLocalizations &l10n);

// What is said when a command was queued: as above, unless the computer could not store it,
// which is said instead (it is lost if the application is closed).
QString queuedStatusText(const MutationQueued &queued, const AppLocalizations &l10n);

} // namespace tavrik
