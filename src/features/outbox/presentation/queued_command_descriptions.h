#pragma once

#include "core/state/provider.h"
#include "features/outbox/domain/pending_mutation.h"
#include "features/outbox/presentation/outbox_command_info.h"
#include "l10n/app_localizations.h"

#include <QHash>

#include <functional>
#include <memory>

namespace tavrik {

// How the command queue's screen names each waiting command. The queue knows no feature: each
// feature that queues commands adds how its own are described, by method path, and start-up
// hands the whole set to the screen.
class QueuedCommandDescriptions
{
public:
    using Describe =
        std::function<OutboxCommandInfo(const PendingMutation &, const AppLocalizations &)>;

    // A later description of the same path replaces the earlier one.
    void add(const QString &path, Describe describe);

    // The title, icon and detail lines of a queued command in the current language. A command
    // nobody described is titled "Command: " and its path.
    OutboxCommandInfo describe(const PendingMutation &command, const AppLocalizations &l10n) const;

private:
    QHash<QString, Describe> m_describers;
};

// The descriptions the queue's screen uses; none until start-up installs the features' own.
extern Provider<std::shared_ptr<const QueuedCommandDescriptions>> queuedCommandDescriptionsProvider;

} // namespace tavrik
