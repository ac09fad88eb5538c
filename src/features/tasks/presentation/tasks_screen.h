#pragma once

#include "core/design/screen/app_screen_host.h"
#include "core/state/subscription.h"
#include "features/tasks/domain/task_groups.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace tavrik {

class AppLocalizations;
class Container;
class TaskCard;
class TaskSectionHeader;
class WatchScope;

// The open tasks ("/tasks"): Overdue, Today and Upcoming, each with its count and one card per
// task. Completing a task (its check button, a drag, its menu) takes it out at once and offers
// Undo while the completion waits; a failed completion comes back with the reason. F5 and the
// Refresh action read the list again. The cards are kept by task: a change of the list touches
// only the cards that come or go.
class TasksScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TasksScreen(Container &container, QWidget *parent = nullptr);
    ~TasksScreen() override;

    AppScreen *screen() const { return m_host.screen(); }
    // The card of that task while it is shown; null otherwise.
    TaskCard *cardOf(qint64 id) const;
    // The state view or list shown in the body.
    QWidget *currentView() const { return m_current; }

private:
    void render();
    void build();
    void showView(QWidget *view);
    void showTasks(const TaskGroups &groups);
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
    // The list and what it holds, kept while the screen shows tasks.
    QPointer<QScrollArea> m_list;
    QVBoxLayout *m_rows = nullptr;
    std::array<TaskSectionHeader *, 3> m_headers{};
    QHash<qint64, TaskCard *> m_cards;
};

} // namespace tavrik
