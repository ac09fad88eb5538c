/*
 * Derives two read-only values from other providers, each worked out again when a provider it
 * watches changes.
 */
#include "features/tasks/application/task_providers.h"

#include "core/auth/session_controller.h"
#include "core/time/clock_provider.h"
#include "features/tasks/application/tasks_controller.h"

namespace tavrik {

Provider<AsyncValue<TaskGroups>> groupedTasksProvider("groupedTasks", [](Ref &ref) {
    const Clock clock = ref.watch(clockProvider);
    const AsyncValue<QList<WorkTask>> tasks = ref.watch(tasksControllerProvider);
    return tasks.shownAs(
        [&clock](const QList<WorkTask> &list) { return TaskGroups::from(list, clock()); });
});

Provider<std::optional<QString>> taskUserProvider("taskUser", [](Ref &ref) {
    const std::optional<Session> session = ref.watch(sessionValueProvider);
    // A session without credentials counts as nobody signed in. A user name of blanks alone still
    // gives a value, an empty text.
    if (!session || !session->credentials)
        return std::optional<QString>();
    return std::optional<QString>(session->credentials->user().trimmed());
});

} // namespace tavrik
