#pragma once

#include "core/design/cards/app_card.h"
#include "features/outbox/presentation/outbox_command_info.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace tavrik {

class AppLocalizations;

// One refused command, in the danger colour: its title between the refusal icon and its own
// icon, its details, what the server said, "Send again" and "Got it, remove". Sending again is
// one write run: busy from the press until `sendAgain` has ended.
class RefusedCommandCard : public AppCard
{
    Q_OBJECT
public:
    RefusedCommandCard(const OutboxCommandInfo &info, const std::optional<QString> &reason,
                       const AppLocalizations &l10n, std::function<void()> onRemove,
                       std::function<QCoro::Task<>()> sendAgain, bool saved = true,
                       QWidget *parent = nullptr);
};

} // namespace tavrik
