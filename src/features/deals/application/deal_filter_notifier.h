#pragma once

#include "core/pagination/status_search_filter.h"
#include "features/deals/domain/deal_filter.h"

namespace tavrik {

// The filter of the deal list. Kept for the run; a new session starts with no filter.
using DealFilterNotifier = StatusSearchFilterNotifier<DealFilter, FilterLife::session>;

extern NotifierProvider<DealFilterNotifier> dealFilterProvider;

} // namespace tavrik
