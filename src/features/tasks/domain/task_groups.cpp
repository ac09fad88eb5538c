/*
 * Sorts tasks in a single pass, comparing each due moment with now and with the last second of
 * now's local day.
 */
#include "features/tasks/domain/task_groups.h"

namespace tavrik {

namespace {

const QTime lastSecond(23, 59, 59);

QDateTime dueAt(const LooseDate &due)
{
    if (due.dateOnly)
        return QDateTime(due.at.date(), lastSecond, Qt::LocalTime);
    return due.at;
}

} // namespace

TaskGroups TaskGroups::from(const QList<WorkTask> &tasks, const QDateTime &now)
{
    const QDateTime endOfToday(now.toLocalTime().date(), lastSecond, Qt::LocalTime);
    TaskGroups groups;
    for (const WorkTask &task : tasks) {
        if (!task.dueDate) {
            groups.upcoming.append(task);
            continue;
        }
        const QDateTime due = dueAt(*task.dueDate);
        // With now at 15:00, a task due today at 14:00 is overdue, while one due at exactly 15:00
        // still counts as today's.
        if (due < now)
            groups.overdue.append(task);
        else if (due > endOfToday)
            groups.upcoming.append(task);
        else
            groups.today.append(task);
    }
    return groups;
}

} // namespace tavrik
