/*
 * Relays events and errors to subscribers through signals until it is closed, after which both are
 * dropped silently.
 */
#include "features/assistant/data/channel_event_stream.h"

namespace tavrik {

std::shared_ptr<ChannelEventStream> ChannelEventStream::create()
{
    return std::shared_ptr<ChannelEventStream>(
        new ChannelEventStream, [](ChannelEventStream *stream) { stream->deleteLater(); });
}

void ChannelEventStream::add(const OrderedJsonValue &object)
{
    if (!m_closed)
        Q_EMIT eventReceived(object);
}

void ChannelEventStream::addError(const ChannelError &error)
{
    if (!m_closed)
        Q_EMIT errorReceived(error);
}

void ChannelEventStream::close()
{
    if (m_closed)
        return;
    // Set before the signal, so a slot that calls close() again does not emit closed() twice.
    m_closed = true;
    Q_EMIT closed();
}

} // namespace tavrik
