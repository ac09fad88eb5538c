#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrik {

// The server's states of a task, in this order; the first three are open.
enum class TaskStatus { backlog, todo, inProgress, done, canceled };

QString taskStatusWire(TaskStatus status);
// The state of that exact name ("In Progress"); none for any other text.
std::optional<TaskStatus> taskStatusFromWire(const QString &wire);
// The wire names of the open states, which the task list asks for.
QStringList openTaskStatusWires();

} // namespace tavrik
