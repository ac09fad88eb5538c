#pragma once

#include <chrono>

namespace tavrik {

class Container;

// For the application's quit: sends every task completion still waiting for its timer, and
// waits for those requests and any already under way, at most `limit`. Outcomes are not shown.
// Does nothing when the task list was never opened. Runs a local event loop of its own: the
// application's has ended by then.
void sendWaitingTasks(Container &container, std::chrono::milliseconds limit);

} // namespace tavrik
