/*
 * Serves the approvals list page by page and carries out a decision on one row. Fetching watches
 * the filter and the repository, so a change of either starts the list again. A decision goes to
 * the server first; the list and the dashboard follow, each behind its own guard, because either
 * may be gone once an await returns.
 */
#include "features/approvals/application/approvals_controller.h"

#include "core/api/frappe_exception.h"
#include "core/state/settle.h"
#include "features/approvals/application/approval_filter.h"
#include "features/approvals/data/pending_action_repository.h"
#include "features/dashboard/application/dashboard_controller.h"

#include <QPointer>

namespace tavrik {

// The limit stays unnamed: the repository's query uses its own pageSize.
QCoro::Task<ListPage<PendingAction>> ApprovalsController::fetchPage(Ref ref, int offset, int)
{
    const std::optional<PendingActionStatus> status = ref.watch(approvalFilterProvider);
    const std::shared_ptr<PendingActionRepository> repository =
        ref.watch(pendingActionRepositoryProvider);
    co_return co_await repository->fetchPage(offset, status);
}

QCoro::Task<> ApprovalsController::resolve(PendingAction action, bool approve,
                                           std::optional<QString> reason)
{
    QPointer self(this);
    // Taken before the first await, since ref() needs a controller that may be gone afterwards.
    Container &container = ref().container();
    QPointer<Container> containerGuard(&container);
    const std::shared_ptr<PendingActionRepository> repository =
        container.read(pendingActionRepositoryProvider);
    // Kept for later because C++ forbids co_await inside a catch block, and the reload has to be
    // awaited. Any other exception leaves the try at once, so the list and the dashboard stay as
    // they were.
    std::exception_ptr unconfirmed;
    try {
        if (approve)
            co_await repository->approve(action.name);
        else
            co_await repository->reject(action.name, reason);
    } catch (const UnconfirmedWriteFailure &) {
        unconfirmed = std::current_exception();
    }
    if (self && self->isActive()) {
        if (!unconfirmed) {
            self->removeRow(action.name);
        } else {
            // It may have been decided: the list shows what the server has now.
            auto reloading = self->refresh();
            co_await std::move(reloading);
        }
    }
    if (containerGuard) {
        containerGuard->invalidate(dashboardControllerProvider);
        // Waited for only where it is held: it is not read just for this.
        if (containerGuard->exists(dashboardControllerProvider)) {
            auto settling = settleReads(*containerGuard, dashboardControllerProvider);
            co_await std::move(settling);
        }
    }
    if (unconfirmed)
        std::rethrow_exception(unconfirmed);
}

void ApprovalsController::removeRow(const QString &name)
{
    // Held in a local: a pointer into the value state() returns would dangle on the next line.
    const AsyncValue<List> current = state();
    const List *held = current.valueOrNull();
    if (!held)
        return;
    // A changed copy is published; a name that is not in the list removes nothing.
    List next = *held;
    next.items.removeIf([&name](const PendingAction &row) { return row.name == name; });
    publish(next);
}

NotifierProvider<ApprovalsController> approvalsControllerProvider("approvalsController");

} // namespace tavrik
