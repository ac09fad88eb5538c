/*
 * Defines the one provider object that the header declares extern.
 */
#include "features/approvals/application/approval_filter.h"

namespace tavrik {

NotifierProvider<ApprovalFilterNotifier> approvalFilterProvider("approvalFilter");

} // namespace tavrik
