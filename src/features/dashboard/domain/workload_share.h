#pragma once

#include <QtGlobal>

#include <optional>

namespace tavrik {

// The share of the user's open tasks that are overdue, 0 … 1, for the workload bar; none (no
// bar) unless both figures are known and there is at least one open task. More overdue than
// open tasks (the server counts them apart) fills the bar.
std::optional<double> workloadShareOf(std::optional<qint64> openTasks,
                                      std::optional<qint64> overdueTasks);

} // namespace tavrik
