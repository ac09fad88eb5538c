#pragma once

#include "core/design/lists/paged_list_view.h"
#include "core/design/overlays/kept_value_notice.h"
#include "core/design/screen/app_screen_host.h"
#include "core/state/subscription.h"
#include "features/tasks/domain/task_groups.h"
#include "features/tasks/presentation/task_row.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class WatchScope;

// The open tasks ("/tasks"): Overdue, Today and Upcoming, each with its count, and one card per
// task, painted as rows of one list (no widget per task). Completing a task (its check, a drag,
// its menu) takes it out at once and offers Undo while the completion waits; a failed
// completion comes back with the reason. F5 and the Refresh action read the list again, the tasks
// shown staying until the answer and when it fails (told in the message bar). A change
// of the list touches only the rows that come, go or change; the focus and the place stay.
class TasksScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TasksScreen(Container &container, QWidget *parent = nullptr);
    ~TasksScreen() override;

    AppScreen *screen() const { return m_host.screen(); }
    // The list of tasks, made with the first tasks shown; null before.
    PagedListView<TaskRow> *list() const { return m_list; }
    // The row of that task while it is shown; -1 otherwise.
    int rowOf(qint64 id) const;
    // The state view or list shown in the body.
    QWidget *currentView() const { return m_current; }

private:
    void render();
    void build();
    void showView(QWidget *view);
    void makeList();
    void showTasks(const TaskGroups &groups, bool refreshing);
    void complete(const WorkTask &task);
    void showFailure(std::exception_ptr failure);
    QCoro::Task<> refresh();

    Container &m_container;
    WatchScope *m_scope;
    AppScreenHost m_host;
    QAction *m_refreshAction;
    Subscription m_failures;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::optional<QString> m_user;
    QVBoxLayout *m_body = nullptr;
    QPointer<QWidget> m_current;
    // Kept while the screen shows tasks, hidden while it shows a state.
    QPointer<PagedListView<TaskRow>> m_list;
    // The rows of the tasks shown, by task, in this language.
    QHash<qint64, TaskRow> m_rowsMade;
    KeptValueNotice m_keptNotice;
};

} // namespace tavrik
