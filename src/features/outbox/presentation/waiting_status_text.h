#pragma once

#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/domain/wait_reason.h"

#include <QString>

namespace tavrik {

class AppLocalizations;

// What is said of a command the queue keeps, and why it waits: the connection is gone; the server
// may have carried it out (its answer was lost or could not be read: the queue sends it again
// under the same key, which the server carries out once); the server asked for a wait, failed,
// or could not be reached (the queue sends it again on its own); the session ended (it goes once
// the user signs in again); otherwise only that it waits to be sent.
QString waitingStatusText(WaitReason reason, const AppLocalizations &l10n);

// What is said when a command was queued: as above, unless the computer could not store it,
// which is said instead (it is lost if the application is closed).
QString queuedStatusText(const MutationQueued &queued, const AppLocalizations &l10n);

} // namespace tavrik
