/*
 * Reads the daily figures through a watched repository, so a replaced repository, as after a
 * change of client, has them read again.
 */
#include "features/today/application/today_summary_provider.h"

#include "features/today/data/today_repository.h"

namespace tavrik {

namespace {

QCoro::Task<TodaySummary> readSummary(Ref ref)
{
    const std::shared_ptr<TodayRepository> repository = ref.watch(todayRepositoryProvider);
    co_return co_await repository->fetchSummary();
}

} // namespace

AsyncProvider<TodaySummary> todaySummaryProvider("todaySummary", readSummary,
                                                 Lifetime::AutoDispose);

} // namespace tavrik
