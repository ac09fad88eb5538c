#pragma once

#include "core/design/cards/app_card.h"
#include "features/outbox/domain/wait_reason.h"
#include "features/outbox/presentation/outbox_command_info.h"

namespace tavrik {

class AppLocalizations;

// One waiting command: its position in the queue in a circle, its title and icon, its details,
// and the note that it waits to be sent, in the warning colour (that it waits for the connection
// when the queue's last try found none, that the server may have carried it out when its answer
// was lost); when the computer could not store it, also that it is not saved there, in the danger
// colour.
class WaitingCommandCard : public AppCard
{
    Q_OBJECT
public:
    WaitingCommandCard(int position, const OutboxCommandInfo &info, WaitReason reason,
                       const AppLocalizations &l10n, bool saved = true, QWidget *parent = nullptr);

    // The command moved up the queue (one before it was sent): only its number changes.
    void setPosition(int position);
};

} // namespace tavrik
