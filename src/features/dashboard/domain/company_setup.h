#pragma once

#include "features/dashboard/domain/dashboard_summary.h"

namespace tavrik {

// The first steps of setting up the company: the company exists, and it has an order once
// open deals plus work orders in production (each 0 when absent) is above 0. Inviting the
// first shop-floor employee and setting up the warehouse are never counted as done.
struct CompanySetup
{
    static constexpr int stepCount = 4;

    bool hasOrder = false;

    static CompanySetup of(const DashboardSummary &summary);

    int doneCount() const { return hasOrder ? 2 : 1; }
    double progress() const { return doneCount() / static_cast<double>(stepCount); }
    int percent() const { return doneCount() * 100 / stepCount; }
};

} // namespace tavrik
