#pragma once

#include "core/pagination/status_search_filter.h"
#include "features/quotes/domain/quote_filter.h"

namespace tavrik {

// The filter of the quote list. Kept for the run; a new session starts with no filter.
using QuoteFilterNotifier = StatusSearchFilterNotifier<QuoteFilter, FilterLife::session>;

extern NotifierProvider<QuoteFilterNotifier> quoteFilterProvider;

} // namespace tavrik
