#pragma once

#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "features/approvals/domain/pending_action_status.h"

#include <optional>

namespace tavrik {

// The status the approvals list is limited to: pending, unless changed (none lists every
// status).
class ApprovalFilterNotifier : public Notifier<std::optional<PendingActionStatus>>
{
public:
    std::optional<PendingActionStatus> build(Ref &) override
    {
        return PendingActionStatus::pending;
    }
    void set(std::optional<PendingActionStatus> status) { setState(status); }
};

extern NotifierProvider<ApprovalFilterNotifier> approvalFilterProvider;

} // namespace tavrik
