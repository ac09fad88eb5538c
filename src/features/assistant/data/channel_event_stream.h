#pragma once

#include "features/assistant/data/channel_error.h"

#include <QJsonObject>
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

    void add(const QJsonObject &object);
    void addError(const ChannelError &error);
    // Tells the subscribers the stream has ended; later events and errors are dropped.
    void close();

Q_SIGNALS:
    void eventReceived(const QJsonObject &object);
    void errorReceived(const tavrik::ChannelError &error);
    void closed();

private:
    ChannelEventStream() = default;

    bool m_closed = false;
};

} // namespace tavrik
