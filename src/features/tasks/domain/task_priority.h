#pragma once

#include <QString>

#include <optional>

namespace tavrik {

// How urgent a task is, in this order.
enum class TaskPriority { low, medium, high };

QString taskPriorityWire(TaskPriority priority);
// The priority of that exact name ("High"); none for any other text.
std::optional<TaskPriority> taskPriorityFromWire(const QString &wire);

} // namespace tavrik
