/*
 * Maps the reason a queued command waits to the sentence shown for it. queuedStatusText puts the
 * storage check in front of that mapping.
 */
#include "features/outbox/presentation/waiting_status_text.h"

#include "l10n/app_localizations.h"

namespace tavrik {

QString waitingStatusText(WaitReason reason, const AppLocalizations &l10n)
{
    switch (reason) {
    case WaitReason::NoConnection:
        return l10n.outboxWaitingStatus();
    case WaitReason::AnswerLost:
        return l10n.outboxMayHaveBeenCarriedOut();
    case WaitReason::ServerAskedToWait:
        return l10n.outboxWaitingServerBusy();
    case WaitReason::ServerFailed:
        return l10n.outboxWaitingServerFailed();
    case WaitReason::ServerNotReached:
        return l10n.outboxWaitingServerUnreachable();
    case WaitReason::SessionEnded:
        return l10n.outboxWaitingSessionEnded();
    // Leaves the switch for the general text below. Without a default label, compilers can warn
    // when a new WaitReason is not handled here.
    case WaitReason::NotJudged:
        break;
    }
    return l10n.outboxWaitingToSend();
}

QString queuedStatusText(const MutationQueued &queued, const AppLocalizations &l10n)
{
    // Checked first, so for an unsaved command the wait reason is not mentioned at all.
    if (!queued.saved())
        return l10n.outboxQueuedNotSaved();
    return waitingStatusText(queued.reason(), l10n);
}

} // namespace tavrik
