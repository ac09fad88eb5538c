/*
 * Runs an invitation from start to finish and publishes its progress as the controller's state:
 * loading, then the result or the error. Where the server did or may have done the work, the staff
 * list is read again before the caller gets its answer. The caller therefore sees either the
 * result or the original exception, after any reread has settled.
 */
#include "features/team/application/team_invite_controller.h"

#include "core/api/frappe_exception.h"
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
    // Controller and container may both be gone when the coroutine resumes, so after the first
    // co_await they are reached only through these guarded pointers.
    QPointer<TeamInviteController> self(this);
    QPointer<Container> container(&ref().container());
    setState(InviteState::loading());
    const auto repository = container->read(teamRepositoryProvider);
    std::optional<TeamInviteResult> result;
    std::exception_ptr failure;
    bool reread = true;
    try {
        auto inviting = repository->inviteEmployee(email, firstName, position);
        result = co_await std::move(inviting);
    } catch (const UnconfirmedWriteFailure &) {
        // C++ forbids co_await inside a catch handler, so the exception is kept here and raised
        // again after the reread.
        failure = std::current_exception(); // they may have been invited: read the list again
    } catch (...) {
        failure = std::current_exception();
        reread = false;
    }
    if (self && self->isActive())
        self->setState(failure ? InviteState::error(failure) : InviteState::data(result));
    // The invitation is over once the staff list has landed.
    if (container && reread) {
        auto settling = rereadTeam(*container);
        co_await std::move(settling);
    }
    if (failure)
        std::rethrow_exception(failure);
    // The result is set here, because a call that left it empty also set the failure raised above.
    co_return *result;
}

NotifierProvider<TeamInviteController> teamInviteControllerProvider("teamInviteController");

} // namespace tavrik
