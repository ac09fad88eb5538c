/*
 * Keeps two records by conversation identifier: the copies in the state, which listeners see, and
 * the stop actions beside it, which change without a notice. A turn enters through set() and
 * onStop(), and clear() drops both. Stopping only runs the action; the copy stays until the turn's
 * own end calls clear().
 */
#include "features/assistant/application/running_turns.h"

#include "features/assistant/data/thread_store.h"

namespace tavrik {

QList<ChatThread> RunningTurns::build(Ref &ref)
{
    ref.watch(threadStoreKeyProvider);
    ref.onDispose([this] { stopAll(); });
    return {};
}

void RunningTurns::set(const ChatThread &thread)
{
    QList<ChatThread> running = state();
    for (ChatThread &other : running) {
        if (other.id == thread.id) {
            other = thread;
            setState(std::move(running));
            return;
        }
    }
    running.append(thread);
    setState(std::move(running));
}

void RunningTurns::clear(const QString &id)
{
    // Removed even when no copy is listed, so no stale action outlives its turn.
    m_stops.remove(id);
    QList<ChatThread> running = state();
    // An unknown identifier leaves the state alone, and listeners hear nothing.
    if (running.removeIf([&id](const ChatThread &thread) { return thread.id == id; }) > 0)
        setState(std::move(running));
}

std::optional<ChatThread> RunningTurns::find(const QString &id) const
{
    for (const ChatThread &thread : state()) {
        if (thread.id == id)
            return thread;
    }
    return std::nullopt;
}

void RunningTurns::onStop(const QString &id, std::function<void()> stop)
{
    m_stops.insert(id, std::move(stop));
}

// For an unknown identifier take() gives an empty function, which the test skips.
void RunningTurns::stop(const QString &id)
{
    // Taken out first: stopping may end the turn, which clears it from here.
    if (const std::function<void()> stop = m_stops.take(id))
        stop();
}

void RunningTurns::stopAll()
{
    // Taken out first, as in stop().
    const QHash<QString, std::function<void()>> stops = std::exchange(m_stops, {});
    for (const std::function<void()> &stop : stops)
        stop();
}

NotifierProvider<RunningTurns> runningTurnsProvider("runningTurns");

} // namespace tavrik
