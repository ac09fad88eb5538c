/*
 * Turns a packet into a websocket text frame and back, using the enum's numeric value as the
 * leading digit, so a Message with data "0" travels as "40".
 */
#include "core/socketio/engine_io_packet.h"

#include "core/socketio/socket_io_error.h"

namespace tavrik {

QString EngineIoPacket::encode() const
{
    return QString::number(static_cast<int>(type)) + data;
}

EngineIoPacket EngineIoPacket::decode(QStringView frame)
{
    if (frame.isEmpty())
        throw SocketIoError(SocketIoError::Kind::Protocol,
                            QStringLiteral("empty Engine.IO packet"));
    const QChar first = frame.front();
    // The bounds match the enum's values 0 to 6, which keeps the cast below valid.
    if (first < QLatin1Char('0') || first > QLatin1Char('6'))
        throw SocketIoError(SocketIoError::Kind::Protocol,
                            QStringLiteral("unknown Engine.IO packet type '%1'").arg(first));
    return {static_cast<Type>(first.unicode() - u'0'), frame.mid(1).toString()};
}

} // namespace tavrik
