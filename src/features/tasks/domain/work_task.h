#pragma once

#include "core/json/loose_date.h"
#include "features/tasks/domain/task_priority.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// One open CRM task ("CRM Task"), whose document name is a number. Two tasks are the same task
// when their ids are equal.
struct WorkTask
{
    qint64 id = 0;
    QString title;
    TaskPriority priority = TaskPriority::medium;
    // A date alone is due through the end of that day.
    std::optional<LooseDate> dueDate;
    std::optional<QString> assignedTo;
    std::optional<QString> referenceDoctype;

    // The task belongs to a work order.
    bool isProduction() const { return referenceDoctype == QStringLiteral("Work Order"); }

    // A list row. Loose, except the name: without a whole number there (a number, or a text of
    // one) the row is refused with FormatFailure, which fails the whole list.
    static WorkTask fromJson(const QJsonObject &json);

    friend bool operator==(const WorkTask &a, const WorkTask &b) { return a.id == b.id; }
    // Every field the same: what is shown of one is shown of the other.
    bool sameContent(const WorkTask &other) const
    {
        return id == other.id && title == other.title && priority == other.priority &&
               dueDate == other.dueDate && assignedTo == other.assignedTo &&
               referenceDoctype == other.referenceDoctype;
    }
};

// Whether the user may not complete the task here: it is assigned to somebody, and that is not
// the signed-in user (compared trimmed and in lower case) or nobody is signed in. A task without
// an assignee is never blocked. Cosmetic: the server decides.
bool isCompletionBlocked(const WorkTask &task, const std::optional<QString> &signedInUser);

} // namespace tavrik
