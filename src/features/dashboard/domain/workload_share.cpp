/*
 * Divides overdue by open tasks and limits the result to 0 … 1: 3 of 4 gives 0.75, 5 of 4 gives 1.
 */
#include "features/dashboard/domain/workload_share.h"

#include <algorithm>

namespace tavrik {

std::optional<double> workloadShareOf(std::optional<qint64> openTasks,
                                      std::optional<qint64> overdueTasks)
{
    // Zero or fewer open tasks stop here, before the division.
    if (!openTasks || !overdueTasks || *openTasks <= 0)
        return std::nullopt;
    return std::clamp(static_cast<double>(*overdueTasks) / static_cast<double>(*openTasks), 0.0,
                      1.0);
}

} // namespace tavrik
