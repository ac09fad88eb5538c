#pragma once

#include "core/state/subscription.h"
#include "features/outbox/domain/outbox_snapshot.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace tavrik {

// A broadcast of snapshots without memory: each snapshot reaches the listeners present when it
// was added, on a later turn of the event loop; a new listener hears only later ones.
class SnapshotStream
{
public:
    using Listener = std::function<void(const OutboxSnapshot &)>;

    SnapshotStream();
    SnapshotStream(const SnapshotStream &) = delete;
    SnapshotStream &operator=(const SnapshotStream &) = delete;

    Subscription listen(Listener listener);
    void add(const OutboxSnapshot &snapshot);
    // Drops every listener and every snapshot not yet delivered; later ones go nowhere.
    void close();
    bool isClosed() const { return m_closed; }

private:
    // Shared with the subscriptions, which may outlive the stream.
    struct Listeners
    {
        std::map<int, Listener> byId;
        int nextId = 0;
    };

    std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
    // Queued deliveries are bound to it, so none runs after the stream is gone.
    std::unique_ptr<QObject> m_context;
    bool m_closed = false;
};

} // namespace tavrik
