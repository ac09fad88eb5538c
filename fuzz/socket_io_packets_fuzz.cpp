// The assistant channel's frames as the server sends them: an Engine.IO packet per websocket
// text frame, the open packet's handshake, and the Socket.IO packet inside a message.
#include "core/socketio/engine_io_handshake.h"
#include "core/socketio/engine_io_packet.h"
#include "core/socketio/socket_io_error.h"
#include "core/socketio/socket_io_packet.h"

#include "fuzz_input.h"

#include <QJsonArray>

using namespace tavrik;
using namespace tavrik::fuzz;

namespace {

void readHandshake(const QString &data)
{
    try {
        const EngineIoHandshake handshake = EngineIoHandshake::fromJson(data);
        require(!handshake.sid.isEmpty(), "a handshake names its session");
        // The watchdog and the timers run on these: none may be zero.
        require(handshake.pingInterval.count() >= 1 && handshake.pingTimeout.count() >= 1,
                "handshake intervals are at least 1 ms");
        require(handshake.silenceLimit() > handshake.pingInterval, "the silence limit adds up");
    } catch (const SocketIoError &) {
    }
}

void readMessage(const QString &data)
{
    SocketIoPacket packet;
    try {
        packet = SocketIoPacket::decode(data);
    } catch (const SocketIoError &) {
        return;
    }
    if (packet.type == SocketIoPacket::Type::Event) {
        // The client takes the first element as the event's name.
        const QList<OrderedJsonValue> &args = packet.data.elements();
        require(packet.data.isArray() && !args.isEmpty() && args.first().isString(),
                "an event carries its name");
    }
    // What the client itself would send back reads as the same packet.
    require(SocketIoPacket::decode(packet.encode()) == packet, "a packet encodes back to itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    EngineIoPacket frame;
    try {
        frame = EngineIoPacket::decode(textOf(data, size));
    } catch (const SocketIoError &) {
        return 0;
    }
    require(EngineIoPacket::decode(frame.encode()) == frame, "a frame encodes back to itself");
    if (frame.type == EngineIoPacket::Type::Open)
        readHandshake(frame.data);
    else if (frame.type == EngineIoPacket::Type::Message)
        readMessage(frame.data);
    return 0;
}
