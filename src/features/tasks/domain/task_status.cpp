/*
 * Translates task states to wire names and back. Parsing and the list of open names both go
 * through taskStatusWire, so each name is spelled in one place.
 */
#include "features/tasks/domain/task_status.h"

namespace tavrik {

namespace {

// The states that parsing tries: one left out here would not be recognised, even though
// taskStatusWire names it.
constexpr TaskStatus allStatuses[] = {TaskStatus::backlog, TaskStatus::todo, TaskStatus::inProgress,
                                      TaskStatus::done, TaskStatus::canceled};

} // namespace

QString taskStatusWire(TaskStatus status)
{
    switch (status) {
    case TaskStatus::backlog:
        return QStringLiteral("Backlog");
    case TaskStatus::todo:
        return QStringLiteral("Todo");
    case TaskStatus::inProgress:
        return QStringLiteral("In Progress");
    case TaskStatus::done:
        return QStringLiteral("Done");
    case TaskStatus::canceled:
        break;
    }
    // Canceled breaks out of the switch to reach this return.
    return QStringLiteral("Canceled");
}

std::optional<TaskStatus> taskStatusFromWire(const QString &wire)
{
    for (TaskStatus status : allStatuses) {
        if (taskStatusWire(status) == wire)
            return status;
    }
    return std::nullopt;
}

QStringList openTaskStatusWires()
{
    return {taskStatusWire(TaskStatus::backlog), taskStatusWire(TaskStatus::todo),
            taskStatusWire(TaskStatus::inProgress)};
}

} // namespace tavrik
