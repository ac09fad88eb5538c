#pragma once

#include "core/pagination/status_search_filter.h"
#include "features/leads/domain/lead_filter.h"

namespace tavrik {

// The filter of the lead list. Kept for the run; a new session starts with no filter.
using LeadFilterNotifier = StatusSearchFilterNotifier<LeadFilter, FilterLife::session>;

extern NotifierProvider<LeadFilterNotifier> leadFilterProvider;

} // namespace tavrik
