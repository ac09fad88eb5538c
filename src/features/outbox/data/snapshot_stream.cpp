/*
 * Hands snapshots from add to the listeners registered through listen, by a queued call, so no
 * listener runs inside add itself. Each delivery carries its own copy of the snapshot and the ids
 * of its audience, and finds the functions in the shared table only when it runs.
 */
#include "features/outbox/data/snapshot_stream.h"

#include <QMetaObject>

#include <vector>

namespace tavrik {

SnapshotStream::SnapshotStream()
    : m_context(std::make_unique<QObject>())
{
}

Subscription SnapshotStream::listen(Listener listener)
{
    if (m_closed)
        return {};
    const int id = m_listeners->nextId++;
    m_listeners->byId.emplace(id, std::move(listener));
    return Subscription([weak = std::weak_ptr(m_listeners), id] {
        if (auto listeners = weak.lock())
            listeners->byId.erase(id);
    });
}

void SnapshotStream::add(const OutboxSnapshot &snapshot)
{
    if (m_closed || m_listeners->byId.empty())
        return;
    // The audience is fixed here: with ids 0 and 2 present, a listener that joins as 3 before the
    // delivery runs is not called.
    std::vector<int> audience;
    for (const auto &[id, listener] : m_listeners->byId)
        audience.push_back(id);
    QMetaObject::invokeMethod(
        m_context.get(),
        [weak = std::weak_ptr(m_listeners), audience = std::move(audience), snapshot] {
            for (int id : audience) {
                // Looked up each time: a listener may end its own or another's subscription.
                const auto listeners = weak.lock();
                if (!listeners)
                    return;
                const auto it = listeners->byId.find(id);
                if (it != listeners->byId.end()) {
                    // A copy, because a listener that ends its own subscription erases the map
                    // entry, which would destroy the function while it runs.
                    const Listener listener = it->second;
                    listener(snapshot);
                }
            }
        },
        Qt::QueuedConnection);
}

void SnapshotStream::close()
{
    m_closed = true;
    m_listeners->byId.clear(); // deliveries already queued find nobody
}

} // namespace tavrik
