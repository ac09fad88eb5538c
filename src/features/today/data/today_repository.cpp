/*
 * Fetches the daily figures in one call, unwraps the reply and hands it to the summary's own
 * reader, with a failed call passing straight on to whoever awaits the result.
 */
#include "features/today/data/today_repository.h"

#include "core/api/http_client_providers.h"
#include "core/api/method_body.h"

namespace tavrik {

TodayRepository::TodayRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<TodaySummary> TodayRepository::fetchSummary() const
{
    const QJsonObject reply = co_await m_client.callMethod(summaryPath);
    co_return TodaySummary::fromJson(methodBody(reply));
}

Provider<std::shared_ptr<TodayRepository>> todayRepositoryProvider("todayRepository", [](Ref &ref) {
    return std::make_shared<TodayRepository>(ref.watch(frappeClientProvider));
});

} // namespace tavrik
