/*
 * Maps each status of a pending action to its localized label.
 */
#include "features/approvals/presentation/approval_texts.h"

#include "l10n/app_localizations.h"

namespace tavrik {

QString pendingActionStatusLabel(PendingActionStatus status, const AppLocalizations &l10n)
{
    switch (status) {
    case PendingActionStatus::pending:
        return l10n.approvalsStatusPending();
    case PendingActionStatus::approved:
        return l10n.approvalsStatusApproved();
    case PendingActionStatus::rejected:
        return l10n.approvalsStatusRejected();
    case PendingActionStatus::expired:
        return l10n.approvalsStatusExpired();
    }
    // Reached only with a value outside the four cases, which gets a null string as its label.
    return {};
}

} // namespace tavrik
