/*
 * Defines the provider that LeadsController::fetchPage() watches for its filter.
 */
#include "features/leads/application/lead_filter_notifier.h"

namespace tavrik {

NotifierProvider<LeadFilterNotifier> leadFilterProvider("leadFilter");

} // namespace tavrik
