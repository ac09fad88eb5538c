#pragma once

#include "core/json/ordered_json_value.h"
#include "features/assistant/data/channel_error.h"

#include <QObject>

#include <memory>

namespace tavrik {

// The server's event objects as the assistant channel receives them, for every subscriber at
// once; errors of the socket travel alongside without ending it. It ends when the channel is
// disposed. Subscribers connect to its signals and disconnect to stop listening.
class ChannelEventStream : public QObject
{
    Q_OBJECT

public:
    // Deleted through the event loop: the last owner may let go from inside one of its signals.
    static std::shared_ptr<ChannelEventStream> create();

    bool isClosed() const { return m_closed; }

    void add(const OrderedJsonValue &object);
    void addError(const ChannelError &error);
    // Tells the subscribers the stream has ended; later events and errors are dropped.
    void close();

Q_SIGNALS:
    // An event object, its keys in the order the server wrote them.
    void eventReceived(const tavrik::OrderedJsonValue &object);
    void errorReceived(const tavrik::ChannelError &error);
    void closed();

private:
    ChannelEventStream() = default;

    bool m_closed = false;
};

} // namespace tavrik
