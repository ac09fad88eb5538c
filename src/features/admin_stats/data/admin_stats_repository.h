#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/admin_stats/domain/admin_stats.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavrik {

// The capture statistics on the server, for a period of days.
class AdminStatsRepository
{
public:
    static inline const QString statsPath =
        QStringLiteral("tavrik_manufacturing.api.capture.stats");

    explicit AdminStatsRepository(FrappeClient client);

    // Any reply map gives figures: there is no failure for the reply's shape.
    QCoro::Task<AdminStats> getStats(int days) const;

private:
    FrappeClient m_client;
};

// Built on the session's server client: a new session gets a new repository.
extern Provider<std::shared_ptr<const AdminStatsRepository>> adminStatsRepositoryProvider;

} // namespace tavrik
