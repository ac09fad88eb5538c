/*
 * Holds the chosen period and fetches the statistics for it. The fetch watches the period, so
 * setting another one makes the figures load again.
 */
#include "features/admin_stats/application/admin_stats_controller.h"

#include "features/admin_stats/data/admin_stats_repository.h"

namespace tavrik {

int AdminStatsDaysNotifier::build(Ref &ref)
{
    Q_UNUSED(ref);
    return initialDays;
}

void AdminStatsDaysNotifier::selectDays(int days)
{
    if (days != state())
        setState(days);
}

NotifierProvider<AdminStatsDaysNotifier> adminStatsDaysProvider("adminStatsDays");

AsyncProvider<AdminStats> adminStatsProvider(
    "adminStats",
    [](Ref ref) -> QCoro::Task<AdminStats> {
        // Both watches run before the first suspension, and the local `repository` pointer keeps
        // the repository alive until the reply arrives.
        const int days = ref.watch(adminStatsDaysProvider);
        const auto repository = ref.watch(adminStatsRepositoryProvider);
        auto fetching = repository->getStats(days);
        co_return co_await std::move(fetching);
    },
    Lifetime::AutoDispose);

} // namespace tavrik
