#include "features/dashboard/domain/attention_headline.h"

#include "l10n/whole_figure.h"

namespace tavrik {

AttentionHeadline AttentionHeadline::of(std::optional<qint64> overdue,
                                        std::optional<qint64> awaiting)
{
    AttentionHeadline headline;
    const qint64 overdueCount = overdue.value_or(0);
    const std::optional<qint64> sum = figureSum(overdueCount, awaiting.value_or(0));
    // A sum beyond the range has the sign its two figures share; it is shown as "—".
    headline.allClear = sum ? *sum < 1 : overdueCount < 0;
    if (overdue || awaiting)
        headline.total = sum;
    headline.target = awaiting.value_or(0) >= 1 ? HeadlineTarget::approvals : HeadlineTarget::tasks;
    return headline;
}

} // namespace tavrik
