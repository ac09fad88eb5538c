#pragma once

#include "core/auth/session.h"
#include "core/state/container.h"
#include "core/state/provider.h"
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/data/mutation_outbox_store.h"
#include "features/outbox/domain/unsaved_work.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavrik {

// The command queues in the application's protected storage.
extern Provider<std::shared_ptr<MutationOutboxStore>> mutationOutboxStoreProvider;

// What the command queue waits out its pauses on: precise Qt timers; tests put their own in place.
extern Provider<OneShotTimers> mutationOutboxTimersProvider;

// The application's one command queue, for the whole run. It starts in the scope of the session
// value at its first read and then follows the session's server and user (it is not rebuilt),
// sending only over that session's client, on its own schedule; while nobody is signed in it
// keeps its commands in memory only.
extern Provider<std::shared_ptr<MutationOutbox>> mutationOutboxProvider;

// The queue of a session: none without a session value or without credentials.
std::optional<MutationOutboxScope> outboxScopeFor(const std::optional<Session> &session);

// What start-up installs so that the session client's answers re-send through the queue.
std::vector<Override> commandQueueOverrides();

// Sends the waiting commands now over the session's server client, without waiting for the run
// ("Send now").
void retryQueuedCommands(Container &container);

// Sends the waiting commands over the session's server client when the queue's pause allows,
// without waiting for the run (the shell calls it when the application comes back to the front).
void sendDueQueuedCommands(Container &container);

// Saves again what the queue could not store (the keyring may have been unlocked meanwhile).
void saveQueuedCommandsAgain(Container &container);

// What of the queue's work the computer does not hold, any user's: the commands lost and the
// delivered or removed ones brought back if the application ends.
UnsavedWork unsavedQueuedCommands(Container &container);

// Puts a refused command back in the queue with its key and sends the waiting commands over the
// session's server client; finishes when that run has ended.
QCoro::Task<> resendRefusedCommand(Container &container, QString key);

} // namespace tavrik
