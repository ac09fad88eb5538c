#pragma once

#include "core/state/async_notifier.h"
#include "core/state/notifier_provider.h"
#include "features/team/domain/team_command_results.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavrik {

// Sends invitations; its state is the last invitation's result (none before the first).
class TeamInviteController : public AsyncNotifier<std::optional<TeamInviteResult>>
{
public:
    QCoro::Task<std::optional<TeamInviteResult>> build(Ref ref) override;

    // Invites the employee, then has every watcher read the staff list again (also when the
    // connection broke before the answer) and returns once that read has settled. Failures are
    // kept as the state and raised again.
    QCoro::Task<TeamInviteResult> invite(QString email, QString firstName, QString position);
};

extern NotifierProvider<TeamInviteController> teamInviteControllerProvider;

} // namespace tavrik
