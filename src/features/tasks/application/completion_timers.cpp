#include "features/tasks/application/completion_timers.h"

namespace tavrik {

// Precise: the undo window is promised in full.
Provider<CompletionTimers> completionTimersProvider("completionTimers",
                                                    [](Ref &) { return preciseTimers(); });

Provider<std::chrono::milliseconds> taskCompletionDelayProvider("taskCompletionDelay", [](Ref &) {
    return std::chrono::milliseconds(6000);
});

} // namespace tavrik
