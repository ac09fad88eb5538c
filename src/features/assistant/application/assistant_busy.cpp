/*
 * Derives the busy flag by looking for the open conversation's identifier among the running turns.
 */
#include "features/assistant/application/assistant_busy.h"

#include "features/assistant/application/active_thread.h"
#include "features/assistant/application/running_turns.h"

#include <algorithm>

namespace tavrik {

Provider<bool> assistantBusyProvider("assistantBusy", [](Ref &ref) {
    const QString open = ref.watch(activeThreadIdProvider);
    // With no conversation open the answer is known before the running turns are watched.
    if (open.isEmpty())
        return false;
    const QList<ChatThread> running = ref.watch(runningTurnsProvider);
    return std::any_of(running.begin(), running.end(),
                       [&open](const ChatThread &thread) { return thread.id == open; });
});

} // namespace tavrik
