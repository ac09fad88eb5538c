#pragma once

#include "core/state/async_notifier.h"
#include "core/state/notifier_provider.h"
#include "features/tasks/application/completion_timers.h"
#include "features/tasks/data/task_repository.h"
#include "features/tasks/domain/work_task.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace tavrik {

// The open tasks, and their completions that wait for Undo. A completed task leaves the list at
// once; its request goes out when its timer fires, unless Undo came first, which puts it back
// where it was. A failed request puts it back too and publishes the failure. While its request
// waits or runs, a task stays hidden from reloaded lists. When the controller goes (the session
// changed), every completion still waiting is sent at once through the session it was made in;
// a session the server refused has handed them to the command queue before (keepWaitingTasks).
class TasksController : public AsyncNotifier<QList<WorkTask>>
{
    Q_OBJECT
public:
    ~TasksController() override;

    QCoro::Task<QList<WorkTask>> build(Ref ref) override;
    // Reads the list again, without the tasks whose completion is pending; the tasks shown stay
    // meanwhile (loading when there are none). Never raises: a failure becomes the error state,
    // with the tasks kept.
    QCoro::Task<> refresh();

    // Takes the task out of the list and starts its timer. Nothing happens without a list, for a
    // task not in it, or for one already pending.
    void completeLater(const WorkTask &task);
    // Puts a waiting task back at its old place (clamped to the list); nothing once its request
    // is under way.
    void undoComplete(const WorkTask &task);
    // Whether the task's completion still waits for its timer (Undo still works).
    bool isWaiting(qint64 id) const;

    // Sends every waiting completion now, and completes once they and those already under way
    // have ended, or the limit has passed (the application quits, or the session is given up).
    // The limit runs on the completion timers. A failure that comes within the limit is
    // published as any other.
    QCoro::Task<> sendEverythingNow(std::chrono::milliseconds limit);
    // Takes every completion still waiting for its timer out of the controller, unsent, and
    // answers their tasks in the order they were completed (for a session that can no longer
    // send them). Those under way stay.
    QList<WorkTask> takeEverythingWaiting();
    // Completion requests under way.
    int requestsUnderWay() const { return m_underWay; }

Q_SIGNALS:
    // The task's completion no longer waits: its timer fired, it was undone, or it was sent
    // or taken by a flush. An undo offered for it no longer means anything.
    void stoppedWaiting(qint64 id);
    // The last request under way has ended, or the limit of a flush's wait has passed: the
    // flush looks whether it is done.
    void flushMayEnd();

private:
    // The tasks the server lists, less those whose completion is pending. Static: the controller
    // may be gone once the answer comes.
    static QCoro::Task<QList<WorkTask>> readWithoutPending(QPointer<TasksController> self);

    struct Pending
    {
        WorkTask task;
        qsizetype index = 0;
        std::unique_ptr<CompletionTimer> timer;
        bool sending = false;
    };

    Pending *pendingOf(qint64 id);
    std::optional<Pending> take(qint64 id);
    void fire(qint64 id);
    void restore(const Pending &entry);
    void sendEverythingPending();
    QCoro::Task<> send(qint64 id, TaskRepository repository, int epoch);
    std::optional<QList<WorkTask>> listHeld() const;

    // In the order the completions were made.
    std::vector<Pending> m_pending;
    std::optional<TaskRepository> m_repository;
    bool m_flushArmed = false;
    // Moves on at every flush: an answer to a request of an earlier epoch changes nothing.
    int m_epoch = 0;
    int m_underWay = 0;
};

// Kept for the run, rebuilt with the session (which flushes the waiting completions).
extern NotifierProvider<TasksController> tasksControllerProvider;

} // namespace tavrik
