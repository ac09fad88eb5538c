#pragma once

#include "features/tasks/domain/work_task.h"

#include <QDateTime>
#include <QList>

namespace tavrik {

// The open tasks by when they are due, each group in the list's order.
struct TaskGroups
{
    QList<WorkTask> overdue;
    QList<WorkTask> today;
    QList<WorkTask> upcoming;

    bool isEmpty() const { return overdue.isEmpty() && today.isEmpty() && upcoming.isEmpty(); }

    // Overdue: due before now. Today: due from now through 23:59:59 of now's day. Upcoming:
    // later, or without a due date. A date alone counts as due at 23:59:59 of that day, so it is
    // Today all that day and Overdue from the next.
    static TaskGroups from(const QList<WorkTask> &tasks, const QDateTime &now);

    friend bool operator==(const TaskGroups &, const TaskGroups &) = default;
};

} // namespace tavrik
