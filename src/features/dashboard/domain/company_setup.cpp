#include "features/dashboard/domain/company_setup.h"

#include "l10n/whole_figure.h"

namespace tavrik {

CompanySetup CompanySetup::of(const DashboardSummary &summary)
{
    const qint64 deals = summary[MetricKey::openDeals].value_or(0);
    const qint64 inProduction = summary[MetricKey::workOrdersInProgress].value_or(0);
    CompanySetup setup;
    // Two server figures may leave the range when added; both then have the sign of the sum.
    const std::optional<qint64> sum = figureSum(deals, inProduction);
    setup.hasOrder = sum ? *sum > 0 : deals > 0;
    return setup;
}

} // namespace tavrik
