/*
 * Turns Socket.IO packets into text and back. The text holds a type digit, the namespace and a
 * comma unless it is "/", an optional ack id and an optional JSON payload. decode() walks through
 * these in order with one index, checks the payload against the type and throws a Protocol error
 * for what does not fit. encode() makes no such checks, so its callers have to supply a valid
 * packet.
 */
#include "core/socketio/socket_io_packet.h"

#include "core/socketio/socket_io_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace tavrik {

namespace {

[[noreturn]] void invalidPacket(const QString &what)
{
    throw SocketIoError(SocketIoError::Kind::Protocol,
                        QStringLiteral("invalid Socket.IO packet: ") + what);
}

// Only ASCII digits count; QChar::isDigit() also accepts those of other scripts, for which
// subtracting '0' gives wrong numbers.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Any one JSON value; "1,2" is refused.
OrderedJsonValue parseJson(QStringView text)
{
    std::optional<OrderedJsonValue> value = OrderedJsonValue::fromJson(text.toUtf8());
    if (!value)
        invalidPacket(QStringLiteral("payload is not JSON"));
    return *value;
}

// Asked only when a payload is present, so a Disconnect passes without one and fails with any.
bool isPayloadAllowed(SocketIoPacket::Type type, const QJsonValue &payload)
{
    using Type = SocketIoPacket::Type;
    switch (type) {
    case Type::Connect:
        return payload.isObject();
    case Type::Disconnect:
        return false;
    case Type::ConnectError:
        return payload.isObject() || payload.isString();
    case Type::Event: {
        const QJsonArray array = payload.toArray();
        return payload.isArray() && !array.isEmpty() && array.first().isString() &&
               !SocketIoPacket::isReservedEventName(array.first().toString());
    }
    case Type::Ack:
        return payload.isArray();
    case Type::BinaryEvent:
    case Type::BinaryAck:
        break;
    }
    return false;
}

} // namespace

bool SocketIoPacket::isReservedEventName(const QString &name)
{
    static const QStringList reserved = {
        QStringLiteral("connect"),     QStringLiteral("connect_error"),
        QStringLiteral("disconnect"),  QStringLiteral("disconnecting"),
        QStringLiteral("newListener"), QStringLiteral("removeListener")};
    return reserved.contains(name);
}

QString SocketIoPacket::encode() const
{
    QString text = QString::number(static_cast<int>(type));
    if (nsp != QLatin1String("/"))
        text += nsp + QLatin1Char(',');
    if (id)
        text += QString::number(*id);
    if (!data.isUndefined())
        text += QString::fromUtf8(data.toJson());
    return text;
}

SocketIoPacket SocketIoPacket::decode(QStringView text)
{
    if (text.isEmpty())
        invalidPacket(QStringLiteral("empty"));
    if (!isDigit(text.front()) || text.front() > QLatin1Char('6'))
        invalidPacket(QStringLiteral("unknown type '%1'").arg(text.front()));
    SocketIoPacket packet;
    packet.type = static_cast<Type>(text.front().unicode() - u'0');
    if (packet.type == Type::BinaryEvent || packet.type == Type::BinaryAck)
        invalidPacket(QStringLiteral("binary packets are not supported"));

    // In 2/site,7["chat"] the comma is at 6, so the namespace is "/site" and the index moves to 7;
    // the id 7 takes it to 8, where the payload starts.
    qsizetype at = 1;
    if (at < text.size() && text[at] == QLatin1Char('/')) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), at);
        // Without a comma the rest of the text is the namespace, as in "1/site".
        const qsizetype end = comma < 0 ? text.size() : comma;
        packet.nsp = text.sliced(at, end - at).toString();
        at = comma < 0 ? end : comma + 1;
    }

    if (at < text.size() && isDigit(text[at])) {
        qint64 id = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            id = id * 10 + (text[at].unicode() - u'0');
            // Checked after each digit, so a long run of digits is refused well before the 64-bit
            // value could overflow.
            if (id > std::numeric_limits<int>::max())
                invalidPacket(QStringLiteral("ack id out of range"));
        }
        packet.id = static_cast<int>(id);
    }

    if (at < text.size()) {
        OrderedJsonValue payload = parseJson(text.sliced(at));
        if (!isPayloadAllowed(packet.type, payload.value()))
            invalidPacket(QStringLiteral("payload not allowed for type %1")
                              .arg(static_cast<int>(packet.type)));
        packet.data = std::move(payload);
    } else if (packet.type == Type::Event) {
        // An event needs at least its name; the other types may come without a payload.
        invalidPacket(QStringLiteral("event without a name"));
    }
    return packet;
}

} // namespace tavrik
