#pragma once

#include <QtGlobal>

#include <optional>

namespace tavrik {

// Where the headline of the dashboard leads.
enum class HeadlineTarget {
    approvals, // pending actions wait for a decision
    tasks,     // the tasks branch
};

// What the dashboard shows where the headline goes: the all-clear view while overdue plus
// awaiting (each 0 when absent) is below 1, else the headline with its total: the sum when both
// figures are known, the one that is, none when neither is or the sum leaves the range.
struct AttentionHeadline
{
    bool allClear = true;
    std::optional<qint64> total;
    HeadlineTarget target = HeadlineTarget::tasks;

    static AttentionHeadline of(std::optional<qint64> overdue, std::optional<qint64> awaiting);

    friend bool operator==(const AttentionHeadline &, const AttentionHeadline &) = default;
};

} // namespace tavrik
