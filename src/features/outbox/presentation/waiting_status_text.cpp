#include "features/outbox/presentation/waiting_status_text.h"

#include "l10n/app_localizations.h"

namespace tavrik {

QString waitingStatusText(bool noConnection, const AppLocalizations &l10n)
{
    return noConnection ? l10n.outboxWaitingStatus() : l10n.outboxWaitingToSend();
}

QString queuedStatusText(const MutationQueued &queued, const AppLocalizations &l10n)
{
    if (!queued.saved())
        return l10n.outboxQueuedNotSaved();
    return waitingStatusText(queued.noConnection(), l10n);
}

} // namespace tavrik
