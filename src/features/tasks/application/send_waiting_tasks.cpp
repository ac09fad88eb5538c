/*
 * Empties the task controller's waiting completions when a session or the application ends, in one
 * of two ways: sending them within a time limit, or moving them unsent into the outbox. Both look
 * first whether the controller exists. The auth side reaches them through the WaitingWrites
 * override, while the quit path wraps the sending in a local event loop. Containers are held by
 * QPointer where a wait may outlast them.
 */
#include "features/tasks/application/send_waiting_tasks.h"

#include "core/api/frappe_exception.h"
#include "core/auth/session_controller.h"
#include "core/auth/waiting_writes.h"
#include "core/state/state.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/tasks/application/task_failure_notifier.h"
#include "features/tasks/application/tasks_controller.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace tavrik {

namespace {

// Takes pointers that clear themselves, because this frame may go on after the guard timer has
// ended the loop and sendWaitingTasks has returned.
QCoro::Task<> sendAndSignal(QPointer<Container> container, std::chrono::milliseconds limit,
                            std::shared_ptr<bool> ended, QPointer<QEventLoop> loop)
{
    if (container) {
        auto sending = sendWaitingTasksNow(*container, limit);
        co_await std::move(sending);
    }
    *ended = true;
    if (loop)
        loop->quit();
}

class WaitingTaskCompletions : public WaitingWrites
{
public:
    explicit WaitingTaskCompletions(Container &container)
        : m_container(&container)
    {
    }

    QCoro::Task<> sendNow(std::chrono::milliseconds limit) override
    {
        if (!m_container)
            co_return;
        auto sending = sendWaitingTasksNow(*m_container, limit);
        co_await std::move(sending);
    }

    QCoro::Task<> keepForNextSignIn() override
    {
        if (!m_container)
            co_return;
        auto keeping = keepWaitingTasks(*m_container);
        co_await std::move(keeping);
    }

private:
    QPointer<Container> m_container;
};

// Whether the queue took the task's completion for the scope; never raises.
QCoro::Task<bool> holdCompletion(std::shared_ptr<MutationOutbox> outbox,
                                 std::optional<MutationOutboxScope> scope, qint64 task)
{
    // Without a scope there is nobody to keep the completion for, which counts as not kept.
    if (!scope)
        co_return false;
    try {
        auto holding = outbox->hold(*scope, TaskRepository::completeMethod,
                                    TaskRepository::completeParams(task));
        co_return co_await std::move(holding);
    } catch (const std::exception &error) {
        qWarning() << "A task completion could not be queued:" << error.what();
        co_return false;
    }
}

} // namespace

QCoro::Task<> keepWaitingTasks(Container &container)
{
    if (!container.exists(tasksControllerProvider))
        co_return;
    // Taken out before the first wait, so that a flush of the controller in the meantime cannot
    // send them as well.
    const QList<WorkTask> waiting =
        container.notifier(tasksControllerProvider).takeEverythingWaiting();
    if (waiting.isEmpty())
        co_return;
    QPointer<Container> alive(&container);
    const auto outbox = container.read(mutationOutboxProvider);
    // The scope is read before the first wait too, since the session may have changed afterwards.
    const std::optional<MutationOutboxScope> scope =
        outboxScopeFor(container.read(sessionValueProvider));
    // One after the other, so the queue keeps the order they were completed in.
    bool allKept = true;
    for (const WorkTask &task : waiting) {
        auto holding = holdCompletion(outbox, scope, task.id);
        const bool kept = co_await std::move(holding);
        if (!kept)
            qWarning() << "The completion of task" << task.id
                       << "could not be kept for the next sign-in";
        // One refusal does not stop the rest: of three tasks with the second refused, the first
        // and third are kept and one failure is published.
        allKept = allKept && kept;
    }
    // The task list is read again at the next sign-in, where the task shows as open.
    if (!allKept && alive)
        alive->notifier(taskFailureProvider).set(std::make_exception_ptr(AuthFailure()));
}

QCoro::Task<> sendWaitingTasksNow(Container &container, std::chrono::milliseconds limit)
{
    if (!container.exists(tasksControllerProvider))
        co_return;
    auto sending = container.notifier(tasksControllerProvider).sendEverythingNow(limit);
    co_await std::move(sending);
}

void sendWaitingTasks(Container &container, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    auto ended = std::make_shared<bool>(false);
    // Runs up to its first wait right here. If it ends there, its quit comes before exec and has
    // no effect, so the flag has to tell.
    sendAndSignal(&container, limit, ended, &loop);
    if (*ended)
        return;
    // The sending ends by itself within the limit; this only guards against a stuck loop.
    QTimer::singleShot(limit + std::chrono::milliseconds(500), &loop, &QEventLoop::quit);
    // With a limit of 3000 ms, the guard ends this loop after about 3500 ms if the sending has not
    // done so.
    loop.exec();
}

std::vector<Override> waitingTaskOverrides()
{
    return {waitingWritesProvider.overrideWith([](Ref &ref) -> std::shared_ptr<WaitingWrites> {
        return std::make_shared<WaitingTaskCompletions>(ref.container());
    })};
}

} // namespace tavrik
