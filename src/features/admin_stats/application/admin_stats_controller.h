#pragma once

#include "core/state/async_provider.h"
#include "core/state/notifier_provider.h"
#include "features/admin_stats/domain/admin_stats.h"

namespace tavrik {

// The period of the capture statistics in days: 30 at first, kept for the whole run.
class AdminStatsDaysNotifier : public Notifier<int>
{
public:
    static constexpr int initialDays = 30;

    int build(Ref &ref) override;
    // Changes the period only when it is another one.
    void selectDays(int days);
};

extern NotifierProvider<AdminStatsDaysNotifier> adminStatsDaysProvider;

// The figures of the chosen period, while the statistics screen is open: each opening, each
// change of period and each refresh reads them again.
extern AsyncProvider<AdminStats> adminStatsProvider;

} // namespace tavrik
