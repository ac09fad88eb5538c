#include "features/tasks/presentation/tasks_screen.h"

#include "core/api/frappe_exception.h"
#include "core/design/controls/icon_button.h"
#include "core/design/layout/vertical_scroll.h"
#include "core/design/lists/list_empty_view.h"
#include "core/design/lists/list_skeleton.h"
#include "core/design/lists/run_unawaited.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/error_message.h"
#include "core/design/states/error_view.h"
#include "core/design/theme/glyphs.h"
#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/tasks/application/completion_timers.h"
#include "features/tasks/application/task_failure_notifier.h"
#include "features/tasks/application/task_providers.h"
#include "features/tasks/application/tasks_controller.h"
#include "features/tasks/presentation/task_card.h"
#include "features/tasks/presentation/task_section_header.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrik {

namespace {

constexpr int skeletonRows = 5;
constexpr int skeletonRowHeight = 88;
constexpr int listPadding = 16;
constexpr int cardSpacing = 12;

// Same task, shown the same way: a card made for it still fits.
bool sameContent(const WorkTask &a, const WorkTask &b)
{
    return a.id == b.id && a.title == b.title && a.priority == b.priority &&
           a.dueDate == b.dueDate && a.assignedTo == b.assignedTo &&
           a.referenceDoctype == b.referenceDoctype;
}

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

TaskCard *TasksScreen::cardOf(qint64 id) const
{
    return m_cards.value(id, nullptr);
}

void TasksScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    const std::optional<QString> user = m_scope->watch(taskUserProvider);
    if (!m_host.screen() || l10n != m_l10n) {
        m_l10n = l10n;
        build();
    }
    if (user != m_user) {
        // Whether a task is blocked depends on who is signed in: every card is made again.
        m_user = user;
        qDeleteAll(m_cards);
        m_cards.clear();
    }
    const AsyncValue<TaskGroups> state = m_scope->watch(groupedTasksProvider);
    if (state.isLoading()) {
        showView(new ListSkeleton(skeletonRows, skeletonRowHeight));
    } else if (state.hasError()) {
        showView(new ErrorView(*m_l10n, state.error(),
                               [this] { runUnawaited([this] { return refresh(); }); }));
    } else if (const TaskGroups *groups = state.valueOrNull(); groups && !groups->isEmpty()) {
        showTasks(*groups);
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
    m_cards.clear();
    m_list = nullptr;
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

void TasksScreen::showTasks(const TaskGroups &groups)
{
    if (!m_list) {
        auto *page = new QWidget;
        m_rows = new QVBoxLayout(page);
        m_rows->setContentsMargins(listPadding, listPadding, listPadding, listPadding);
        m_rows->setSpacing(cardSpacing);
        m_headers = {new TaskSectionHeader(m_l10n->tasksOverdue(), StatusIntent::danger, page),
                     new TaskSectionHeader(m_l10n->tasksToday(), StatusIntent::warning, page),
                     new TaskSectionHeader(m_l10n->tasksUpcoming(), StatusIntent::neutral, page)};
        m_list = verticalScroll(page);
        makeFocusContainer(m_list);
        m_list->setObjectName(QStringLiteral("tasksList"));
    }
    const std::array<const QList<WorkTask> *, 3> sections{&groups.overdue, &groups.today,
                                                          &groups.upcoming};

    // Cards of tasks that went away, or whose content changed, go; the others stay as they are.
    QHash<qint64, const WorkTask *> shown;
    for (const QList<WorkTask> *section : sections)
        for (const WorkTask &task : *section)
            shown.insert(task.id, &task);
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        const WorkTask *task = shown.value(it.key(), nullptr);
        if (!task || !sameContent(*task, it.value()->task())) {
            // A card leaving with the focus (completed from the keyboard) leaves it with the
            // list: Qt would hand it to the next task's button and scroll the page to that.
            if (it.value()->isAncestorOf(QApplication::focusWidget()))
                m_list->setFocus(Qt::OtherFocusReason);
            it.value()->deleteLater();
            it.value()->hide();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }

    while (m_rows->count() > 0)
        delete m_rows->takeAt(0);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const QList<WorkTask> &section = *sections[s];
        m_headers[s]->setVisible(!section.isEmpty());
        if (section.isEmpty())
            continue;
        m_headers[s]->setCount(section.size());
        m_rows->addWidget(m_headers[s]);
        for (const WorkTask &task : section) {
            TaskCard *card = m_cards.value(task.id, nullptr);
            if (!card) {
                const bool blocked = isCompletionBlocked(task, m_user);
                card = new TaskCard(task, blocked, *m_l10n, [this, task] { complete(task); });
                m_cards.insert(task.id, card);
            }
            m_rows->addWidget(card);
            card->show();
        }
    }
    m_rows->addStretch(1);
    showView(m_list);
}

void TasksScreen::complete(const WorkTask &task)
{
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
