#pragma once

#include "core/state/provider.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace tavrik {

// Writes the user has made that still wait on this side before they leave (a task completion
// inside its undo time). They belong to the session they were made in: before that session is
// given up (signing out, signing in as someone else or elsewhere) they are sent through it, and
// the session controller waits for them a bounded time; a session the server refused keeps them
// for the same user instead. A feature holding such writes overrides the provider.
class WaitingWrites
{
public:
    virtual ~WaitingWrites() = default;

    // Sends every waiting write now and completes when they, and those already under way, have
    // ended, or `limit` has passed. Never raises; outcomes are the feature's own to show.
    virtual QCoro::Task<> sendNow(std::chrono::milliseconds limit) = 0;

    // The server refused the session's credentials (HTTP 401), so nothing can go through it:
    // keeps every waiting write for the session's server and user, to be sent once they sign in
    // again, or tells the user that it was not kept. Never raises.
    virtual QCoro::Task<> keepForNextSignIn() = 0;
};

// Until a feature provides them, nothing waits.
extern Provider<std::shared_ptr<WaitingWrites>> waitingWritesProvider;

// How long giving up a session waits for its writes: 3 s, as quitting does.
extern Provider<std::chrono::milliseconds> waitingWritesLimitProvider;

} // namespace tavrik
