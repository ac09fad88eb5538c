#pragma once

#include "core/socketio/socket_io_error.h"

#include <QJsonArray>

#include <coroutine>
#include <memory>
#include <optional>

namespace tavrik {

// An acknowledgement awaited by one coroutine: settled once, by the server's answer or by a
// failure. The waiting coroutine is resumed from the event loop, never from inside the code that
// settles it, so it cannot run while the client is half-way through handling a frame.
class SocketIoAck
{
public:
    // What `co_await` takes. Awaiters may be copied on the way, so each one only points to the
    // shared acknowledgement.
    struct Awaiter
    {
        std::shared_ptr<SocketIoAck> ack;

        bool await_ready() const noexcept { return ack->isSettled(); }
        void await_suspend(std::coroutine_handle<> waiter) const noexcept
        {
            ack->m_waiter = waiter;
        }
        QJsonArray await_resume() const { return ack->result(); }
    };

    bool isSettled() const { return m_reply.has_value() || m_error.has_value(); }

    void resolve(const QJsonArray &reply);
    void fail(const SocketIoError &error);

private:
    QJsonArray result() const;
    void wake();

    std::optional<QJsonArray> m_reply;
    std::optional<SocketIoError> m_error;
    std::coroutine_handle<> m_waiter;
};

} // namespace tavrik
