/*
 * Settles an acknowledgement with its first reply or error, ignores later ones, and resumes the
 * waiting coroutine on a later turn of the event loop.
 */
#include "core/socketio/socket_io_ack.h"

#include <QTimer>

namespace tavrik {

void SocketIoAck::resolve(const QJsonArray &reply)
{
    if (isSettled())
        return;
    m_reply = reply;
    wake();
}

void SocketIoAck::fail(const SocketIoError &error)
{
    if (isSettled())
        return;
    m_error = error;
    wake();
}

QJsonArray SocketIoAck::result() const
{
    if (m_error)
        throw *m_error;
    return *m_reply;
}

void SocketIoAck::wake()
{
    if (!m_waiter)
        return;
    // Cleared as it is taken, so the handle is resumed once only.
    const std::coroutine_handle<> waiter = std::exchange(m_waiter, {});
    QTimer::singleShot(0, [waiter] { waiter.resume(); });
}

} // namespace tavrik
