#pragma once

#include "core/state/container.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <vector>

namespace tavrik {

// Sends every task completion still waiting for its timer, and completes once those requests
// and any already under way have ended, or `limit` has passed. Outcomes are the controller's
// own. Nothing to do when the task list was never opened.
QCoro::Task<> sendWaitingTasksNow(Container &container, std::chrono::milliseconds limit);

// The server refused the session's credentials: hands every completion still waiting for its
// timer to the command queue of the session's server and user, unsent, to go once they sign in
// again. One the queue does not take is published as a failed completion (the task screen tells
// the user). Completes once the queue has taken them (bounded by the queue's store time limit).
QCoro::Task<> keepWaitingTasks(Container &container);

// For the application's quit: the same, run to its end in a local event loop of its own (the
// application's has ended by then).
void sendWaitingTasks(Container &container, std::chrono::milliseconds limit);

// What start-up installs so that giving up a session first sends the completions waiting in it,
// or keeps them for the same user when the server refused the session.
std::vector<Override> waitingTaskOverrides();

} // namespace tavrik
