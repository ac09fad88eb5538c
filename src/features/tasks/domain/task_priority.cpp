/*
 * Maps priorities to their wire names and back; reading compares against the names that writing
 * produces, so the two directions cannot disagree.
 */
#include "features/tasks/domain/task_priority.h"

namespace tavrik {

QString taskPriorityWire(TaskPriority priority)
{
    switch (priority) {
    case TaskPriority::low:
        return QStringLiteral("Low");
    case TaskPriority::medium:
        return QStringLiteral("Medium");
    case TaskPriority::high:
        break;
    }
    // High leaves the switch by break and is returned here.
    return QStringLiteral("High");
}

std::optional<TaskPriority> taskPriorityFromWire(const QString &wire)
{
    for (TaskPriority priority : {TaskPriority::low, TaskPriority::medium, TaskPriority::high}) {
        if (taskPriorityWire(priority) == wire)
            return priority;
    }
    return std::nullopt;
}

} // namespace tavrik
