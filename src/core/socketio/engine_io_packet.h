#pragma once

#include <QString>
#include <QStringView>

namespace tavrik {

// One Engine.IO (protocol 4) packet as carried by one websocket text frame: a type digit followed
// by the data. Binary frames carry no type and are not modelled here.
struct EngineIoPacket
{
    enum class Type { Open = 0, Close = 1, Ping = 2, Pong = 3, Message = 4, Upgrade = 5, Noop = 6 };

    Type type = Type::Noop;
    QString data;

    QString encode() const;

    // Throws SocketIoError (Protocol) for an empty frame or an unknown type.
    static EngineIoPacket decode(QStringView frame);

    friend bool operator==(const EngineIoPacket &, const EngineIoPacket &) = default;
};

} // namespace tavrik
