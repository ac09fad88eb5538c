#include "features/tasks/presentation/tasks_screen.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/area_presses.h"
#include "core/design/controls/icon_button.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_message.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/theme_host.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/tasks/application/completion_timers.h"
#include "features/tasks/application/task_failure_notifier.h"
#include "features/tasks/application/task_providers.h"
#include "features/tasks/application/tasks_controller.h"
#include "features/tasks/presentation/task_row_painter.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int skeletonRows = 5;
constexpr int skeletonRowHeight = 88;

} // namespace

TasksScreen::TasksScreen(Container &container, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
    , m_refreshAction(new QAction(this))
{
    setObjectName(QStringLiteral("tasksScreen"));
    // F5 stands in for pulling the list down.
    m_refreshAction->setShortcut(QKeySequence::Refresh);
    m_refreshAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_refreshAction, &QAction::triggered, this,
            [this] { runUnawaited([this] { return refresh(); }); });
    addAction(m_refreshAction);
    m_scope->render();
    QPointer self(this);
    m_failures = container.listen(
        taskFailureProvider,
        [self](const std::exception_ptr &failure) {
            if (self && failure)
                self->showFailure(failure);
        },
        true);
}

TasksScreen::~TasksScreen() = default;

int TasksScreen::rowOf(qint64 id) const
{
    if (!m_list || m_current != m_list.data())
        return -1;
    const QList<TaskRow> &rows = m_list->items();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].isTask() && rows[i].task.id == id)
            return int(i);
    return -1;
}

void TasksScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const std::optional<QString> user = m_scope->watch(taskUserProvider);
    if (!m_host.screen() || l10n != m_l10n) {
        m_l10n = l10n;
        build();
    }
    // Whether a task is blocked depends on who is signed in.
    m_user = user;
    const AsyncValue<TaskGroups> state = m_scope->watch(groupedTasksProvider);
    // A completed task leaves at once and the next comes up under the pointer: not while the
    // press that completed it may still be part of a double click.
    if (AreaPresses::of(this)->holdsChange(this, [this] { m_scope->render(); }))
        return;
    const TaskGroups *held = state.valueOrNull();
    // The tasks shown stay while they are read again, and when that fails: the failure is told
    // in the message bar.
    const bool refreshingTasks = state.isRefreshing() && held && !held->isEmpty();
    if (state.isLoading() && !refreshingTasks) {
        showView(new ListSkeleton(skeletonRows, skeletonRowHeight));
    } else if (state.hasError() &&
               !(held && !held->isEmpty() && m_keptNotice.keepsValue(this, state))) {
        showView(new ErrorView(*m_l10n, state.error(),
                               [this] { runUnawaited([this] { return refresh(); }); }));
    } else if (const TaskGroups *groups = state.valueOrNull(); groups && !groups->isEmpty()) {
        showTasks(*groups, refreshingTasks);
    } else {
        Container &container = m_container;
        ListEmptyView::Content content;
        content.icon = glyph::checklist;
        content.title = m_l10n->tasksEmptyTitle();
        content.message = m_l10n->tasksEmptyMessage();
        content.refresh = [&container] {
            return container.notifier(tasksControllerProvider).refresh();
        };
        content.tone = StateTone::success;
        auto *empty = new ListEmptyView(*m_l10n, std::move(content));
        empty->setObjectName(QStringLiteral("tasksEmpty"));
        showView(empty);
    }
}

void TasksScreen::build()
{
    m_list = nullptr;
    m_rowsMade.clear();
    m_current = nullptr;
    auto *body = new QWidget;
    // The list takes all the height it is given, also inside the readable-width frame.
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto *refreshButton = new IconButton(glyph::refresh, m_l10n->listRefresh());
    refreshButton->setObjectName(QStringLiteral("tasksRefresh"));
    connect(refreshButton, &IconButton::clicked, this,
            [this] { runUnawaited([this] { return refresh(); }); });
    AppScreen::Content content;
    content.title = m_l10n->tasksTitle();
    content.body = body;
    content.actions = {refreshButton};
    m_host.show(std::move(content));
}

void TasksScreen::showView(QWidget *view)
{
    if (m_current == view)
        return;
    if (m_current) {
        m_body->removeWidget(m_current);
        // The list is kept for the next data; state views are made anew each time.
        if (m_current == m_list.data())
            m_current->hide();
        else
            m_current->deleteLater();
    }
    m_current = view;
    m_body->addWidget(view);
    view->show();
}

void TasksScreen::makeList()
{
    Container &container = m_container;
    auto refresh = [&container] { return container.notifier(tasksControllerProvider).refresh(); };
    // Never empty: the screen shows its own empty view.
    auto noEmpty = [] { return new QWidget; };
    m_list = new PagedListView<TaskRow>(container, std::make_unique<TaskRowPainter>(), refresh, {},
                                        noEmpty);
    m_list->setObjectName(QStringLiteral("tasksList"));
    // F5 is the screen's, wherever the focus is on it.
    m_list->refreshAction()->setShortcut({});
    // The heads are not for the keyboard: arrows and the focus land on tasks.
    m_list->setKeyboardSkips([](const TaskRow &row) { return !row.isTask(); });
    QPointer self(this);
    m_list->setOnPartPressed([self](const TaskRow &row, int) {
        if (self && row.isTask() && !row.blocked)
            self->complete(row.task);
    });
    // A blocked task cannot be swiped.
    m_list->setSwipeAction(
        {glyph::checkLegacy, [] { return ThemeHost::current().statusColors().success; }},
        [](const TaskRow &row) { return row.isTask() && !row.blocked; },
        [self](const TaskRow &row) {
            if (self && row.isTask() && !row.blocked)
                self->complete(row.task);
        });
    const QString completeText = m_l10n->tasksComplete();
    m_list->setRowMenu([self, completeText](QMenu &menu, const TaskRow &row) {
        if (!row.isTask())
            return;
        QAction *complete = menu.addAction(completeText);
        complete->setObjectName(QStringLiteral("taskComplete"));
        complete->setEnabled(!row.blocked);
        const WorkTask task = row.task;
        QObject::connect(complete, &QAction::triggered, &menu, [self, task] {
            if (self)
                self->complete(task);
        });
    });
}

void TasksScreen::showTasks(const TaskGroups &groups, bool refreshing)
{
    if (!m_list)
        makeList();
    // A task's row is made once while it stays the same, for the same user and language.
    QHash<qint64, TaskRow> made;
    const QList<TaskRow> rows = taskRows(groups, *m_l10n, [&](const WorkTask &task) {
        const bool blocked = isCompletionBlocked(task, m_user);
        const auto kept = m_rowsMade.constFind(task.id);
        const TaskRow row =
            kept != m_rowsMade.cend() && kept->blocked == blocked && kept->task.sameContent(task)
                ? *kept
                : taskRowOf(task, blocked, *m_l10n);
        made.insert(task.id, row);
        return row;
    });
    m_rowsMade = std::move(made);
    const auto shown = AsyncValue<PagedList<TaskRow>>::data({rows, false, false});
    // The list marks rows that are being read again.
    m_list->setState(refreshing ? shown.refreshing() : shown);
    showView(m_list);
}

void TasksScreen::complete(const WorkTask &task)
{
    // A second press at the tick within the double-click interval finds the row still there
    // (the list keeps its rows until no press may be part of a double click): it completes
    // nothing else.
    TasksController &controller = m_container.notifier(tasksControllerProvider);
    controller.completeLater(task);
    QPointer<TasksController> target(&controller);
    const qint64 id = task.id;
    // Undo is offered for as long as the completion waits, and not a moment longer.
    MessageBar *bar = AppFeedback::showUndoable(
        this, m_l10n->tasksCompleted(),
        [target, task] {
            if (target)
                target->undoComplete(task);
        },
        m_l10n->tasksUndo(), m_container.read(taskCompletionDelayProvider));
    connect(&controller, &TasksController::stoppedWaiting, bar, [bar, id](qint64 stopped) {
        if (stopped == id)
            bar->dismiss();
    });
}

void TasksScreen::showFailure(std::exception_ptr failure)
{
    AppFeedback::showDone(this, m_l10n->tasksCompleteFailed(errorMessageOf(failure)));
    m_container.notifier(taskFailureProvider).clear();
    // The task was put back, yet the completion whose answer was lost may have been carried
    // out: the list is read again to tell.
    try {
        std::rethrow_exception(failure);
    } catch (const UnconfirmedWriteFailure &) {
        runUnawaited([this] { return refresh(); });
    } catch (...) {
    }
}

QCoro::Task<> TasksScreen::refresh()
{
    auto reading = m_container.notifier(tasksControllerProvider).refresh();
    co_await std::move(reading);
}

} // namespace tavrik
