#include "features/admin_stats/data/admin_stats_repository.h"

#include "core/api/http_client_providers.h"

namespace tavrik {

AdminStatsRepository::AdminStatsRepository(FrappeClient client)
    : m_client(std::move(client))
{
}

QCoro::Task<AdminStats> AdminStatsRepository::getStats(int days) const
{
    // The call runs on a copy in this frame: the repository may go with the session meanwhile.
    const FrappeClient client = m_client;
    auto call = client.callMethod(statsPath, MethodParams{{QStringLiteral("days"), days}});
    const QJsonObject reply = co_await std::move(call);
    co_return AdminStats::fromJson(reply);
}

Provider<std::shared_ptr<const AdminStatsRepository>>
    adminStatsRepositoryProvider("adminStatsRepository", [](Ref &ref) {
        return std::make_shared<const AdminStatsRepository>(ref.watch(frappeClientProvider));
    });

} // namespace tavrik
