/*
 * Defines the provider through which the quote list's filter is shared.
 */
#include "features/quotes/application/quote_filter_notifier.h"

namespace tavrik {

NotifierProvider<QuoteFilterNotifier> quoteFilterProvider("quoteFilter");

} // namespace tavrik
