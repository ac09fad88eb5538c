#pragma once

#include "core/design/lists/paged_list_view.h"
#include "core/state/container.h"
#include "features/approvals/domain/pending_action.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class AppScreen;
class WatchScope;
class WriteRun;

// The actions the server's agents wait on, each with "Reject" and "Approve" while it is pending
// and not expired. Approving acts at once; rejecting asks for an optional reason first. While a
// decision is on its way its buttons are disabled and the approve button shows busy dots; the
// busy actions are kept here by name, so a refresh or another row's removal keeps them busy.
class ApprovalsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ApprovalsScreen(Container &container, QWidget *parent = nullptr);

    PagedListView<PendingAction> *list() const { return m_list; }
    bool isBusy(const QString &name) const;
    // Sends the decision unless one for the action is already on its way.
    QCoro::Task<> decide(PendingAction action, bool approve, std::optional<QString> reason = {});
    QCoro::Task<> rejectWithReason(PendingAction action);

private:
    void render();
    void build(const AppLocalizations &l10n);
    // The action's own run, made at its first decision.
    WriteRun *runFor(const QString &name);
    void showBusy(const QString &name);
    void repaintBusyRows();

    Container &m_container;
    WatchScope *m_scope;
    std::shared_ptr<const AppLocalizations> m_builtFor;
    AppScreen *m_screen = nullptr;
    PagedListView<PendingAction> *m_list = nullptr;
    QHash<QString, WriteRun *> m_runs; // by action
    QVariantAnimation m_dots;          // the busy dots' cycle while a decision is on its way
};

} // namespace tavrik
