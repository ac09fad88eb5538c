#pragma once

#include <QString>

#include <stdexcept>

namespace tavrik {

// A failure of the Socket.IO link: a packet that breaks the protocol, or an event or an
// acknowledgement that could not be delivered.
class SocketIoError : public std::runtime_error
{
public:
    enum class Kind {
        Protocol,     // the peer sent something the protocol does not allow
        NotConnected, // nothing can be sent: the namespace is not connected
        Disconnected, // the link went down before the acknowledgement came
        AckTimeout,   // the acknowledgement did not come in time
    };

    SocketIoError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace tavrik
