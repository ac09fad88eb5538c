#include "features/outbox/application/queued_command_sent.h"

#include "core/state/subscription.h"
#include "features/outbox/data/mutation_outbox.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <coroutine>

namespace tavrik {

namespace {

bool stillWaits(const OutboxSnapshot &snapshot, const QString &key)
{
    return std::any_of(snapshot.pending.begin(), snapshot.pending.end(),
                       [&key](const PendingMutation &command) { return command.key == key; });
}

// Resumes its coroutine once, on the queue's first snapshot without the command, on a change of
// user or on the queue's end. Snapshots arrive on a later turn of the event loop; the end of the
// queue resumes on a later turn too, never inside the queue's own teardown.
class QueuedCommandAwaiter
{
public:
    QueuedCommandAwaiter(std::shared_ptr<MutationOutbox> outbox, const MutationQueued &queued)
        : m_state(std::make_shared<State>())
        , m_outbox(std::move(outbox))
        , m_key(queued.key())
        , m_generation(queued.scopeGeneration())
    {
    }

    bool await_ready() const
    {
        return m_outbox->scopeGeneration() != m_generation ||
               !stillWaits(m_outbox->snapshot(), m_key);
    }

    void await_suspend(std::coroutine_handle<> handle)
    {
        m_state->handle = handle;
        const int generation = m_generation;
        std::weak_ptr<MutationOutbox> weakOutbox = m_outbox;
        m_state->snapshots = m_outbox->listen(
            [state = m_state, weakOutbox, generation, key = m_key](const OutboxSnapshot &now) {
                const std::shared_ptr<MutationOutbox> outbox = weakOutbox.lock();
                const bool sameUser = outbox && outbox->scopeGeneration() == generation;
                if (sameUser && stillWaits(now, key))
                    return;
                finish(state, sameUser);
            });
        m_state->closed = QObject::connect(m_outbox.get(), &MutationOutbox::closed,
                                           [state = m_state] { finishLater(state); });
        m_state->gone = QObject::connect(m_outbox.get(), &QObject::destroyed,
                                         [state = m_state] { finishLater(state); });
    }

    bool await_resume() const
    {
        // Ready at once: left the queue before anyone waited, sent unless the user changed.
        return m_state->handle ? m_state->sent : m_outbox->scopeGeneration() == m_generation;
    }

private:
    struct State
    {
        std::coroutine_handle<> handle;
        Subscription snapshots;
        QMetaObject::Connection closed;
        QMetaObject::Connection gone;
        bool sent = false;
        bool finished = false;
    };

    static void finish(const std::shared_ptr<State> &state, bool sent)
    {
        if (std::exchange(state->finished, true))
            return;
        state->sent = sent;
        state->snapshots.cancel();
        QObject::disconnect(state->closed);
        QObject::disconnect(state->gone);
        state->handle.resume();
    }

    static void finishLater(const std::shared_ptr<State> &state)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [state] { finish(state, false); }, Qt::QueuedConnection);
    }

    std::shared_ptr<State> m_state;
    std::shared_ptr<MutationOutbox> m_outbox;
    QString m_key;
    int m_generation;
};

} // namespace

QCoro::Task<bool> queuedCommandSent(std::shared_ptr<MutationOutbox> outbox, MutationQueued queued)
{
    const bool sent = co_await QueuedCommandAwaiter(std::move(outbox), queued);
    co_return sent;
}

} // namespace tavrik
