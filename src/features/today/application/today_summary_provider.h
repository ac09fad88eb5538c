#pragma once

#include "core/state/async_provider.h"
#include "features/today/domain/today_summary.h"

namespace tavrik {

// The daily summary's figures while the Today screen is open; released when it closes, so
// every visit reads them again.
extern AsyncProvider<TodaySummary> todaySummaryProvider;

} // namespace tavrik
