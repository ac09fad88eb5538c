#include "features/tasks/domain/work_task.h"

#include "core/json/format_failure.h"
#include "core/json/loose_json.h"
#include "features/tasks/domain/task_status.h"

namespace tavrik {

namespace {

const QString untitled = QStringLiteral("Untitled task");

// A text, number or flag in its text form, trimmed; nothing when empty. A list or a map is
// no text.
std::optional<QString> textOf(const QJsonValue &value)
{
    return filledTextForm(value);
}

qint64 idOf(const QJsonValue &value)
{
    if (value.isDouble() || value.isString()) {
        if (const std::optional<qint64> id = looseWholeNumber(value))
            return *id;
    }
    throw FormatFailure("CRM Task payload has no numeric \"name\".");
}

} // namespace

WorkTask WorkTask::fromJson(const QJsonObject &json)
{
    WorkTask task;
    task.id = idOf(json.value(QLatin1String("name")));
    task.title = textOf(json.value(QLatin1String("title"))).value_or(untitled);
    const std::optional<QString> priority = textOf(json.value(QLatin1String("priority")));
    task.priority = priority ? taskPriorityFromWire(*priority).value_or(TaskPriority::medium)
                             : TaskPriority::medium;
    if (const std::optional<QString> due = textOf(json.value(QLatin1String("due_date"))))
        task.dueDate = parseLooseDate(*due);
    task.assignedTo = textOf(json.value(QLatin1String("assigned_to")));
    task.referenceDoctype = textOf(json.value(QLatin1String("reference_doctype")));
    // Read for what they are, held by nobody: the list asks only for open tasks, and the
    // referenced document is not shown.
    if (const std::optional<QString> status = textOf(json.value(QLatin1String("status"))))
        taskStatusFromWire(*status);
    textOf(json.value(QLatin1String("reference_docname")));
    return task;
}

bool isCompletionBlocked(const WorkTask &task, const std::optional<QString> &signedInUser)
{
    const QString assignee = task.assignedTo.value_or(QString()).trimmed();
    if (assignee.isEmpty())
        return false;
    if (!signedInUser)
        return true;
    return assignee.toLower() != signedInUser->trimmed().toLower();
}

} // namespace tavrik
