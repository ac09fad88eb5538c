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

// For the application's quit: the same, run to its end in a local event loop of its own (the
// application's has ended by then).
void sendWaitingTasks(Container &container, std::chrono::milliseconds limit);

// What start-up installs so that giving up a session first sends the completions waiting in it.
std::vector<Override> waitingTaskOverrides();

} // namespace tavrik
