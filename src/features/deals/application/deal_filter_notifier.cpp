/*
 * Defines the single provider that holds the deal list's filter.
 */
#include "features/deals/application/deal_filter_notifier.h"

namespace tavrik {

NotifierProvider<DealFilterNotifier> dealFilterProvider("dealFilter");

} // namespace tavrik
