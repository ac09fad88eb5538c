#pragma once

#include "core/state/async_notifier.h"
#include "core/state/notifier_provider.h"
#include "features/dashboard/domain/dashboard_summary.h"

#include <QCoro/QCoroTask>

namespace tavrik {

// The home dashboard's summary for the whole run: loaded at the first read, again on refresh(),
// when invalidated (after an approval or a rejection) and with every new session.
class DashboardController : public AsyncNotifier<DashboardSummary>
{
public:
    QCoro::Task<DashboardSummary> build(Ref ref) override;

    // Reads the summary again, the one shown staying meanwhile (loading when none is shown),
    // then shows the new summary, or the failure with the summary kept. Never raises; not
    // retried. Of two overlapping refreshes the later one's answer stays, whichever comes first.
    QCoro::Task<> refresh();
};

extern NotifierProvider<DashboardController> dashboardControllerProvider;

} // namespace tavrik
