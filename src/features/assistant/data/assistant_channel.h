#pragma once

#include "features/assistant/data/channel_event_stream.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tavrik {

// How the assistant's connection to the signed-in site is doing.
enum class ChannelStatus { connected, reconnecting, disconnected, failed };

// The push connection over which the server's assistant sends its reply events.
class AssistantChannel
{
public:
    virtual ~AssistantChannel() = default;

    // The events stream, opening the connection first when no open stream exists. Fails when
    // the connection is not made in time; the stream then stays and is given at once next time.
    virtual QCoro::Task<std::shared_ptr<ChannelEventStream>> events() = 0;

    // The same stream at once, without waiting for the connection: its events come once the
    // connection is made. Throws when the channel is closed.
    virtual std::shared_ptr<ChannelEventStream> openEvents() = 0;

    // Closes the connection and ends the streams; subscribers see the events stream end.
    virtual QCoro::Task<> dispose() = 0;
};

} // namespace tavrik
