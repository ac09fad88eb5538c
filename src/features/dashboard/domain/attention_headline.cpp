#include "features/dashboard/domain/attention_headline.h"

#include <limits>

namespace tavrik {

namespace {

// Figures come from the server: a sum past the range saturates instead of overflowing.
qint64 saturatingSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

} // namespace

AttentionHeadline AttentionHeadline::of(std::optional<qint64> overdue,
                                        std::optional<qint64> awaiting)
{
    AttentionHeadline headline;
    headline.allClear = saturatingSum(overdue.value_or(0), awaiting.value_or(0)) < 1;
    if (overdue && awaiting)
        headline.total = saturatingSum(*overdue, *awaiting);
    else if (overdue)
        headline.total = overdue;
    else if (awaiting)
        headline.total = awaiting;
    headline.target = awaiting.value_or(0) >= 1 ? HeadlineTarget::approvals : HeadlineTarget::tasks;
    return headline;
}

} // namespace tavrik
