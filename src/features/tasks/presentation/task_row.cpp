/*
 * Turns tasks into plain row values that a painter can draw without a widget for each. taskRowOf
 * fills the row of one task, while taskRows walks the groups and puts a head before the rows of
 * each. taskRows gets task rows through a callback, so the caller decides who is blocked and may
 * hand back rows it made earlier.
 */
#include "features/tasks/presentation/task_row.h"

#include "core/design/theme/glyphs.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <array>

namespace tavrik {

namespace {

// A date alone is shown without a time: it is due all that day.
QString taskDueText(const LooseDate &due, const DisplayFormats &formats)
{
    if (due.dateOnly)
        return formats.monthDay(due.at);
    return formats.monthDay(due.at) + QLatin1Char(' ') + formats.hourMinute(due.at);
}

} // namespace

TaskRow taskRowOf(const WorkTask &task, bool blocked, const AppLocalizations &l10n)
{
    const auto formats = lookupDisplayFormats(l10n.localeName());
    TaskRow row;
    row.task = task;
    row.blocked = blocked;
    const QString blockedText = l10n.tasksBlocked(task.assignedTo.value_or(QString()).trimmed());
    // A blocked task's check is named by the reason, the same text as the subtitle.
    row.checkName = blocked ? blockedText : l10n.tasksComplete();
    EntityRow &card = row.card;
    card.title = task.title;
    if (blocked)
        card.subtitle = blockedText;
    // Low and medium priority get no label.
    if (task.priority == TaskPriority::high) {
        card.statusLabel = l10n.tasksHighPriority();
        card.statusIntent = StatusIntent::warning;
    }
    card.statusPlacement = StatusPlacement::metadata;
    if (task.isProduction())
        card.meta.push_back({glyph::precisionManufacturing, l10n.tasksProduction()});
    if (task.dueDate)
        card.meta.push_back({glyph::accessTime, taskDueText(*task.dueDate, *formats)});
    if (task.assignedTo)
        card.meta.push_back({glyph::accountCircle, *task.assignedTo});
    // Keeps room before the title for the check, which is not part of the card's data.
    card.leadingSlot = taskCheckSize;
    return row;
}

QList<TaskRow> taskRows(const TaskGroups &groups, const AppLocalizations &l10n,
                        const std::function<TaskRow(const WorkTask &)> &rowOf)
{
    const auto head = [](QString title, StatusIntent intent) {
        TaskRow row;
        row.kind = TaskRow::Kind::header;
        row.title = std::move(title);
        row.intent = intent;
        return row;
    };
    // Points at the lists instead of copying them; groups outlives the array. The array's order is
    // the order on screen.
    const std::array<std::pair<const QList<WorkTask> *, TaskRow>, 3> sections{{
        {&groups.overdue, head(l10n.tasksOverdue(), StatusIntent::danger)},
        {&groups.today, head(l10n.tasksToday(), StatusIntent::warning)},
        {&groups.upcoming, head(l10n.tasksUpcoming(), StatusIntent::neutral)},
    }};
    QList<TaskRow> rows;
    for (const auto &[tasks, head] : sections) {
        // With 2 overdue tasks, none today and 1 upcoming, the result has 5 rows: a head, two
        // tasks, a head, one task.
        if (tasks->isEmpty())
            continue;
        // Copied because the array is const, and the title and count are still to be set.
        TaskRow header = head;
        header.title = header.title.toUpper();
        header.count = QString::number(tasks->size());
        rows.append(std::move(header));
        for (const WorkTask &task : *tasks)
            rows.append(rowOf(task));
    }
    return rows;
}

} // namespace tavrik
