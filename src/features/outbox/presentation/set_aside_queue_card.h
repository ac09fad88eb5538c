#pragma once

#include "core/design/cards/app_card.h"
#include "features/outbox/presentation/outbox_command_info.h"

#include <QList>

#include <functional>

namespace tavrik {

class AppLocalizations;

// The notice that the saved queue could not be read and was set aside, in the warning colour,
// with each command that could be read back of it (title and details), or the word that none
// could. Those commands are no longer sent, and the notice says so. It stays until the user
// dismisses it with "Got it, remove" (`onDismiss`).
class SetAsideQueueCard : public AppCard
{
    Q_OBJECT
public:
    SetAsideQueueCard(const QList<OutboxCommandInfo> &readBack, const AppLocalizations &l10n,
                      std::function<void()> onDismiss, QWidget *parent = nullptr);
};

} // namespace tavrik
