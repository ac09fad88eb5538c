/*
 * Carries each completion from the tap to its answer: completeLater hides the task and stores an
 * entry with a timer, the timer or a flush starts send, and send settles the outcome. While an
 * entry is in m_pending, its task is filtered from reloaded lists. m_underWay counts the running
 * requests for sendEverythingNow, and m_epoch cuts off answers to requests flushed by a rebuild.
 * Waits and timers may outlast the controller, so they hold it by QPointer.
 */
#include "features/tasks/application/tasks_controller.h"

#include "features/tasks/application/task_failure_notifier.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace tavrik {

TasksController::~TasksController() = default;

QCoro::Task<QList<WorkTask>> TasksController::build(Ref ref)
{
    const TaskRepository repository = ref.watch(taskRepositoryProvider);
    m_repository = repository;
    // refresh calls build as well, so without the flag each reload would register one more flush.
    if (!m_flushArmed) {
        // Runs before a rebuild (a new session) and at disposal, with this build's repository.
        m_flushArmed = true;
        QPointer self(this);
        ref.onDispose([self] {
            if (!self)
                return;
            self->m_flushArmed = false;
            self->sendEverythingPending();
        });
    }
    auto page = repository.fetchPage();
    co_return co_await std::move(page);
}

QCoro::Task<> TasksController::refresh()
{
    // The tasks shown stay while they are read again, and when that fails; an empty list shows
    // loading.
    return refreshWith([self = QPointer(this)] { return readWithoutPending(self); },
                       listRefreshing());
}

QCoro::Task<QList<WorkTask>> TasksController::readWithoutPending(QPointer<TasksController> self)
{
    auto reading = self->build(self->ref());
    QList<WorkTask> tasks = co_await std::move(reading);
    // A completion waiting or under way keeps its task hidden, as when it was completed.
    if (self)
        tasks.removeIf([&](const WorkTask &task) { return self->pendingOf(task.id) != nullptr; });
    co_return tasks;
}

// Answers none while loading or after an error, even if the state still carries tasks, so
// completeLater and restore change just a settled list.
std::optional<QList<WorkTask>> TasksController::listHeld() const
{
    const AsyncValue<QList<WorkTask>> current = state();
    if (current.isLoading() || current.hasError() || !current.valueOrNull())
        return std::nullopt;
    return *current.valueOrNull();
}

TasksController::Pending *TasksController::pendingOf(qint64 id)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [id](const Pending &entry) { return entry.task.id == id; });
    return found == m_pending.end() ? nullptr : &*found;
}

// Hands the entry out by value, because the erase makes pointers from pendingOf invalid.
std::optional<TasksController::Pending> TasksController::take(qint64 id)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [id](const Pending &entry) { return entry.task.id == id; });
    if (found == m_pending.end())
        return std::nullopt;
    Pending entry = std::move(*found);
    m_pending.erase(found);
    return entry;
}

bool TasksController::isWaiting(qint64 id) const
{
    return std::any_of(m_pending.begin(), m_pending.end(), [id](const Pending &entry) {
        return entry.task.id == id && !entry.sending;
    });
}

void TasksController::completeLater(const WorkTask &task)
{
    std::optional<QList<WorkTask>> list = listHeld();
    if (!list || pendingOf(task.id))
        return;
    const qsizetype index = list->indexOf(task);
    if (index < 0)
        return;
    list->removeAt(index);
    setState(AsyncValue<QList<WorkTask>>::data(std::move(*list)));

    QPointer self(this);
    const qint64 id = task.id;
    const CompletionTimers timers = ref().read(completionTimersProvider);
    Pending entry{task, index, nullptr, false};
    // The callback carries the id, not the entry: the vector may move its entries, and fire simply
    // finds nothing for one already undone.
    entry.timer = timers(ref().read(taskCompletionDelayProvider), [self, id] {
        if (self)
            self->fire(id);
    });
    m_pending.push_back(std::move(entry));
}

void TasksController::fire(qint64 id)
{
    Pending *entry = pendingOf(id);
    if (!entry || entry->sending || !m_repository)
        return;
    // Marked before the signal, so an undo made by a listener already comes too late.
    entry->sending = true;
    Q_EMIT stoppedWaiting(id);
    send(id, ref().read(taskRepositoryProvider), m_epoch);
}

// The repository is passed by value, so a request flushed at disposal keeps what it needs once the
// controller is gone.
QCoro::Task<> TasksController::send(qint64 id, TaskRepository repository, int epoch)
{
    QPointer self(this);
    ++m_underWay;
    std::exception_ptr failure;
    bool programmingError = false;
    try {
        auto request = repository.complete(id);
        co_await std::move(request);
    } catch (const std::logic_error &) {
        failure = std::current_exception();
        programmingError = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // A flushed request outlives its controller: nothing is left to tell.
    if (!self)
        co_return;
    // Counted down before the epoch is compared, so flushed requests leave the count too.
    if (--self->m_underWay == 0)
        Q_EMIT self->flushMayEnd();
    if (self->m_epoch != epoch || !self->isActive())
        co_return;
    // Taken out on success as well, which ends the hiding of the task in reloaded lists.
    const std::optional<Pending> entry = self->take(id);
    if (!failure || !entry)
        co_return;
    if (programmingError)
        std::rethrow_exception(failure);
    self->restore(*entry);
    self->ref().notifier(taskFailureProvider).set(failure);
}

void TasksController::undoComplete(const WorkTask &task)
{
    Pending *entry = pendingOf(task.id);
    // Once the request is under way the undo is too late.
    if (!entry || entry->sending)
        return;
    const std::optional<Pending> taken = take(task.id);
    restore(*taken);
    Q_EMIT stoppedWaiting(task.id);
}

void TasksController::restore(const Pending &entry)
{
    std::optional<QList<WorkTask>> list = listHeld();
    if (!list || list->contains(entry.task))
        return;
    // The list may have shrunk since: an index of 4 in a list of 2 becomes 2, the end.
    list->insert(std::clamp<qsizetype>(entry.index, 0, list->size()), entry.task);
    setState(AsyncValue<QList<WorkTask>>::data(std::move(*list)));
}

void TasksController::sendEverythingPending()
{
    // Moved out first, so listeners of the signal find nothing pending and cannot disturb the
    // loop.
    std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    // The requests carry the old number: with m_epoch at 0 they go out with 0 while the member
    // becomes 1, so send leaves the new list alone and publishes no failure.
    const int epoch = m_epoch++;
    for (Pending &entry : pending) {
        entry.timer.reset();
        // One already under way is delivered by its own request.
        if (entry.sending || !m_repository)
            continue;
        Q_EMIT stoppedWaiting(entry.task.id);
        send(entry.task.id, *m_repository, epoch);
    }
}

QCoro::Task<> TasksController::sendEverythingNow(std::chrono::milliseconds limit)
{
    QPointer self(this);
    // Unlike in sendEverythingPending, the entries stay in m_pending under the current epoch, so a
    // failure can still restore its task.
    for (Pending &entry : m_pending) {
        if (entry.sending || !m_repository)
            continue;
        entry.timer.reset();
        entry.sending = true;
        Q_EMIT stoppedWaiting(entry.task.id);
        send(entry.task.id, *m_repository, m_epoch);
    }
    // Bounded: a request that never ends must not keep the caller's frame waiting for ever.
    const auto limitPassed = std::make_shared<bool>(false);
    const std::unique_ptr<CompletionTimer> limitTimer =
        ref().read(completionTimersProvider)(limit, [self, limitPassed] {
            *limitPassed = true;
            if (self)
                Q_EMIT self->flushMayEnd();
        });
    // Tested before the first wait, since no signal may come when nothing is under way, and after
    // each one, since the signal does not say which cause it had.
    while (self && self->m_underWay > 0 && !*limitPassed)
        co_await qCoro(self.data(), &TasksController::flushMayEnd);
}

QList<WorkTask> TasksController::takeEverythingWaiting()
{
    QList<WorkTask> taken;
    // Entries under way move to the front and waiting ones to the back, each group in its old
    // order: A sending, B, C sending, D becomes A, C, B, D, and B and D are taken.
    const auto waiting = std::stable_partition(m_pending.begin(), m_pending.end(),
                                               [](const Pending &entry) { return entry.sending; });
    std::vector<Pending> waitingEntries(std::make_move_iterator(waiting),
                                        std::make_move_iterator(m_pending.end()));
    m_pending.erase(waiting, m_pending.end());
    for (Pending &entry : waitingEntries) {
        entry.timer.reset();
        taken.append(entry.task);
        Q_EMIT stoppedWaiting(entry.task.id);
    }
    return taken;
}

NotifierProvider<TasksController> tasksControllerProvider("tasksController");

} // namespace tavrik
