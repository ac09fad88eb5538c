#pragma once

#include "core/json/ordered_json_value.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavrik {

// One Socket.IO (protocol 5) packet, the payload of an Engine.IO message:
//   <type>[/<namespace>,][<ack id>][<JSON payload>]
// The namespace is written only when it is not the main one ("/"). Binary packets (types 5 and
// 6) carry attachments in separate frames; this client exchanges JSON only and refuses them.
struct SocketIoPacket
{
    enum class Type {
        Connect = 0,
        Disconnect = 1,
        Event = 2,
        Ack = 3,
        ConnectError = 4,
        BinaryEvent = 5,
        BinaryAck = 6,
    };

    Type type = Type::Event;
    QString nsp = QStringLiteral("/");
    std::optional<int> id;
    // Undefined when the packet has no payload. Its objects keep the order of their keys.
    OrderedJsonValue data;

    QString encode() const;

    // Throws SocketIoError (Protocol) for an unknown or binary type, an ack id out of range,
    // a payload that is not JSON, or one the type does not allow: CONNECT takes an object,
    // DISCONNECT nothing, CONNECT_ERROR an object or a text, EVENT an array whose first element
    // is an event name other than the reserved ones (an event without a payload is refused),
    // ACK an array.
    static SocketIoPacket decode(QStringView text);

    // Names the receiving side keeps for its own lifecycle; no event may carry them.
    static bool isReservedEventName(const QString &name);

    friend bool operator==(const SocketIoPacket &, const SocketIoPacket &) = default;
};

} // namespace tavrik
