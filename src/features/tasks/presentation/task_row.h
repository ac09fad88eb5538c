#pragma once

#include "core/design/lists/entity_row_painter.h"
#include "core/status/status_intent.h"
#include "features/tasks/domain/task_groups.h"

#include <QList>
#include <QString>

#include <functional>

namespace tavrik {

class AppLocalizations;

// The box of a task's check before its title: an icon button's.
constexpr int taskCheckSize = 40;

// One row of the tasks list: a group's head (its title in upper case and its count), or an
// open task as its card shows it, made when the tasks arrive.
struct TaskRow
{
    enum class Kind { header, task };

    Kind kind = Kind::task;
    // A head: its title, the intent it is coloured by, and the number of its tasks.
    QString title;
    StatusIntent intent = StatusIntent::neutral;
    QString count;
    // A task: the task, whether this user may not complete it, its card, and what its check
    // is called ("Complete", or why it cannot be).
    WorkTask task;
    bool blocked = false;
    EntityRow card;
    QString checkName;

    bool isTask() const { return kind == Kind::task; }

    friend bool operator==(const TaskRow &a, const TaskRow &b)
    {
        return a.kind == b.kind && a.title == b.title && a.intent == b.intent &&
               a.count == b.count && a.task.id == b.task.id && a.blocked == b.blocked &&
               a.card == b.card && a.checkName == b.checkName;
    }
};

// A task's row; blocked: this user may not complete it.
TaskRow taskRowOf(const WorkTask &task, bool blocked, const AppLocalizations &l10n);

// Overdue, Today and Upcoming, each that has tasks with its head, then the rows rowOf gives
// its tasks, in order.
QList<TaskRow> taskRows(const TaskGroups &groups, const AppLocalizations &l10n,
                        const std::function<TaskRow(const WorkTask &)> &rowOf);

} // namespace tavrik
