#pragma once

#include "core/api/frappe_client.h"
#include "core/state/provider.h"
#include "features/dashboard/domain/dashboard_summary.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <memory>

namespace tavrik {

// Reads the home dashboard's summary from the server.
class DashboardRepository
{
public:
    static inline const QString summaryPath =
        QStringLiteral("tavrik_ai.tavrik_ai.dashboard.get_summary");

    explicit DashboardRepository(FrappeClient client);

    // GET of the summary method. A reply whose `message` is no object fails with ServerFailure
    // "Unexpected dashboard response." (the reply as a whole is never read in its place);
    // a mistyped field fails with JsonTypeError (see parse).
    QCoro::Task<DashboardSummary> fetch() const;

    // The object under `message`: `metrics` (each value a whole number or a text of one, else
    // absent), `user` (text or null, read and not kept) and `attention` (object elements; an
    // element of an unknown kind or without a title is left out). A present `user`, `kind`,
    // `title` or `subtitle` of another kind than text or null raises JsonTypeError.
    static DashboardSummary parse(const QJsonObject &message);

private:
    FrappeClient m_client;
};

extern Provider<std::shared_ptr<DashboardRepository>> dashboardRepositoryProvider;

} // namespace tavrik
