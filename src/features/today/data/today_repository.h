#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/today/domain/today_summary.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavrik {

// Reads the daily summary's figures.
class TodayRepository
{
public:
    static inline const QString summaryPath =
        QStringLiteral("tavrik_ai.tavrik_ai.today_api.get_summary");

    explicit TodayRepository(FrappeClient client);

    // GET of the summary; the reply's `message` (the whole reply without one) read by
    // TodaySummary::fromJson. Only the call itself can fail.
    QCoro::Task<TodaySummary> fetchSummary() const;

private:
    FrappeClient m_client;
};

// Rebuilt with the session's server client.
extern Provider<std::shared_ptr<TodayRepository>> todayRepositoryProvider;

} // namespace tavrik
