/*
 * Declares the team data that screens can watch: the members, the positions offered and the right
 * to invite. The two lists go through the repository's fetch methods, while the right depends on
 * the session first. A reread goes through the same members provider, so its watchers share the
 * new answer.
 */
#include "features/team/application/team_providers.h"

#include "core/auth/session_controller.h"
#include "core/state/repository_reading.h"
#include "core/state/settle.h"
#include "features/team/data/team_repository.h"

namespace tavrik {

AsyncProvider<QList<TeamMember>>
    teamMembersProvider("teamMembers",
                        readRepository<&teamRepositoryProvider, &TeamRepository::fetchTeamMembers>,
                        Lifetime::AutoDispose);

AsyncProvider<QList<PositionOption>>
    teamPositionsProvider("teamPositions",
                          readRepository<&teamRepositoryProvider, &TeamRepository::fetchPositions>,
                          Lifetime::AutoDispose);

AsyncProvider<bool> canInviteProvider(
    "canInvite",
    [](Ref ref) -> QCoro::Task<bool> {
        // Watched rather than read, so a sign-in or sign-out has the right worked out anew.
        const std::optional<Session> session = ref.watch(sessionValueProvider);
        if (!session || !session->isSignedIn())
            co_return false;
        const auto repository = ref.read(teamRepositoryProvider);
        auto asking = repository->canInvite();
        co_return co_await std::move(asking);
    },
    Lifetime::AutoDispose);

QCoro::Task<> rereadTeam(Container &container)
{
    // Invalidating comes first, so that the wait covers the new read and not the old value.
    container.invalidate(teamMembersProvider);
    auto settling = settleReads(container, teamMembersProvider);
    co_await std::move(settling);
}

} // namespace tavrik
