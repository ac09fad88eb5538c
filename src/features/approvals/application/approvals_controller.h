#pragma once

#include "core/pagination/paged_list_controller.h"
#include "core/state/notifier_provider.h"
#include "features/approvals/domain/pending_action.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tavrik {

// The pending actions of the filter's status, 20 at a time, oldest first. A new filter or a
// new session starts again from the first page.
class ApprovalsController : public PagedListController<PendingAction>
{
public:
    // Sends the decision; once the server accepted it, drops the action's row from the list and
    // has the dashboard's figures read again, returning once they have landed. A refusal
    // changes nothing and is raised; a connection that broke before the answer reads the list
    // and the figures again, then is raised.
    QCoro::Task<> resolve(PendingAction action, bool approve, std::optional<QString> reason = {});

protected:
    QCoro::Task<ListPage<PendingAction>> fetchPage(Ref ref, int offset, int limit) override;

private:
    void removeRow(const QString &name);
};

extern NotifierProvider<ApprovalsController> approvalsControllerProvider;

} // namespace tavrik
