#include "features/dashboard/domain/company_setup.h"

namespace tavrik {

CompanySetup CompanySetup::of(const DashboardSummary &summary)
{
    const qint64 deals = summary[MetricKey::openDeals].value_or(0);
    const qint64 inProduction = summary[MetricKey::workOrdersInProgress].value_or(0);
    CompanySetup setup;
    qint64 sum = 0;
    // Two server figures may overflow when added; both then have the sign of the sum.
    setup.hasOrder = __builtin_add_overflow(deals, inProduction, &sum) ? deals > 0 : sum > 0;
    return setup;
}

} // namespace tavrik
