#include "features/team/application/team_invite_controller.h"

#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"

#include <QPointer>

namespace tavrik {

using InviteState = AsyncValue<std::optional<TeamInviteResult>>;

QCoro::Task<std::optional<TeamInviteResult>> TeamInviteController::build(Ref)
{
    co_return std::nullopt;
}

QCoro::Task<TeamInviteResult> TeamInviteController::invite(QString email, QString firstName,
                                                           QString position)
{
    QPointer<TeamInviteController> self(this);
    Container *container = &ref().container();
    setState(InviteState::loading());
    const auto repository = container->read(teamRepositoryProvider);
    std::optional<TeamInviteResult> result;
    try {
        auto inviting = repository->inviteEmployee(email, firstName, position);
        result = co_await std::move(inviting);
    } catch (...) {
        if (self && self->isActive())
            setState(InviteState::error(std::current_exception()));
        throw;
    }
    if (self && self->isActive()) {
        setState(InviteState::data(result));
        container->invalidate(teamMembersProvider);
    }
    co_return *result;
}

NotifierProvider<TeamInviteController> teamInviteControllerProvider("teamInviteController");

} // namespace tavrik
