#include "features/approvals/application/approvals_controller.h"

#include "features/approvals/application/approval_filter.h"
#include "features/approvals/data/pending_action_repository.h"
#include "features/dashboard/application/dashboard_controller.h"

#include <QPointer>

namespace tavrik {

QCoro::Task<QList<PendingAction>> ApprovalsController::fetchPage(Ref ref, int offset, int)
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
    Container &container = ref().container();
    QPointer<Container> containerGuard(&container);
    const std::shared_ptr<PendingActionRepository> repository =
        container.read(pendingActionRepositoryProvider);
    if (approve)
        co_await repository->approve(action.name);
    else
        co_await repository->reject(action.name, reason);
    if (self && self->isActive())
        self->removeRow(action.name);
    if (containerGuard)
        containerGuard->invalidate(dashboardControllerProvider);
}

void ApprovalsController::removeRow(const QString &name)
{
    // Held in a local: a pointer into the value state() returns would dangle on the next line.
    const AsyncValue<List> current = state();
    const List *held = current.valueOrNull();
    if (!held)
        return;
    List next = *held;
    next.items.removeIf([&name](const PendingAction &row) { return row.name == name; });
    publish(next);
}

NotifierProvider<ApprovalsController> approvalsControllerProvider("approvalsController");

} // namespace tavrik
