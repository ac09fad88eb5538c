/*
 * Checks, without any network, the pure pieces of a Socket.IO connection: the packet text, the
 * Engine.IO frame around it, the server's open packet and the wait before a reconnection attempt.
 * Tables of cases feed parameterised tests. Accepted text is decoded, compared field by field and
 * encoded back to the same text, while malformed text must end in a SocketIoError. The cases share
 * no changing state, so they can run in any order.
 */
#include "core/socketio/engine_io_handshake.h"
#include "core/socketio/engine_io_packet.h"
#include "core/socketio/reconnection_delay.h"
#include "core/socketio/socket_io_error.h"
#include "core/socketio/socket_io_packet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tavrik::test::socket_io_packet_test {

using Type = SocketIoPacket::Type;
using std::chrono::milliseconds;

// Wraps the text in an array because QJsonDocument has traditionally parsed just an array or an
// object at the top level, and the table also needs a bare string. Text that does not parse gives
// an empty array, whose first() is Undefined, so a typo in a table row looks the same as none.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

// Stands for a packet without a payload. It has to be built as Undefined: a default QJsonValue is
// JSON null, which is a different value.
const QJsonValue none(QJsonValue::Undefined);

// ---- Socket.IO packets that decode, and encode back to the same text (object keys are
// written sorted, so the table lists them sorted) ----

struct PacketCase
{
    const char *text;
    Type type;
    const char *nsp;
    // An id of 0 is a real id, so its absence needs nullopt: 20["echo"] is type 2 with id 0, while
    // 2["hello"] has no id.
    std::optional<int> id;
    QJsonValue data;
};

// GoogleTest finds this by the namespace of its argument, so it must stay beside PacketCase;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const PacketCase &c, std::ostream *os)
{
    *os << c.text;
}

class SocketIoPacketRoundTrip : public ::testing::TestWithParam<PacketCase>
{
};

TEST_P(SocketIoPacketRoundTrip, DecodesAndEncodesBack)
{
    const PacketCase &c = GetParam();
    const SocketIoPacket packet = SocketIoPacket::decode(QString::fromUtf8(c.text));
    EXPECT_EQ(packet.type, c.type);
    EXPECT_EQ(packet.nsp, QString::fromUtf8(c.nsp));
    EXPECT_EQ(packet.id, c.id);
    // Blind to the order of object keys, since QJsonObject keeps them sorted.
    EXPECT_EQ(packet.data.value(), c.data);
    // Comparing text is what pins the key order: a payload holding {"z":1,"y":2} must come back
    // with z first, though c.data has lost that order.
    EXPECT_EQ(packet.encode(), QString::fromUtf8(c.text));
}

// The text reads from left to right: in 2/mysite,12["echo",1,null,[true]] the 2 is the type,
// /mysite runs up to the comma, 12 is the id and the rest is the payload. The main namespace "/"
// is left out of the text. The last row holds the largest id that a 32-bit int can carry.
INSTANTIATE_TEST_SUITE_P(
    Table, SocketIoPacketRoundTrip,
    ::testing::Values(
        PacketCase{"0", Type::Connect, "/", std::nullopt, none},
        PacketCase{"0/mysite,", Type::Connect, "/mysite", std::nullopt, none},
        PacketCase{R"(0{"sid":"abc"})", Type::Connect, "/", std::nullopt, json(R"({"sid":"abc"})")},
        PacketCase{R"(0/erp.tavrik.kz,{"sid":"x-1"})", Type::Connect, "/erp.tavrik.kz",
                   std::nullopt, json(R"({"sid":"x-1"})")},
        PacketCase{"1/mysite,", Type::Disconnect, "/mysite", std::nullopt, none},
        PacketCase{R"(2["hello"])", Type::Event, "/", std::nullopt, json(R"(["hello"])")},
        PacketCase{R"(2/mysite,["tavrik_ai_chat",{"text":"Привет","type":"delta"}])", Type::Event,
                   "/mysite", std::nullopt,
                   json(R"(["tavrik_ai_chat",{"text":"Привет","type":"delta"}])")},
        // Keys in the server's order, not sorted.
        PacketCase{R"(2/mysite,["e",{"type":"delta","text":"x","a":{"z":1,"y":2}}])", Type::Event,
                   "/mysite", std::nullopt,
                   json(R"(["e",{"type":"delta","text":"x","a":{"z":1,"y":2}}])")},
        PacketCase{R"(2/mysite,12["echo",1,null,[true]])", Type::Event, "/mysite", 12,
                   json(R"(["echo",1,null,[true]])")},
        PacketCase{R"(20["echo"])", Type::Event, "/", 0, json(R"(["echo"])")},
        PacketCase{R"(3/mysite,12[{"ok":true}])", Type::Ack, "/mysite", 12,
                   json(R"([{"ok":true}])")},
        PacketCase{"3/mysite,7[]", Type::Ack, "/mysite", 7, json("[]")},
        PacketCase{R"(4/refused,{"data":{"reason":"x"},"message":"not authorised"})",
                   Type::ConnectError, "/refused", std::nullopt,
                   json(R"({"data":{"reason":"x"},"message":"not authorised"})")},
        PacketCase{R"(4"Invalid namespace")", Type::ConnectError, "/", std::nullopt,
                   json(R"("Invalid namespace")")},
        PacketCase{"2/a,2147483647[\"e\"]", Type::Event, "/a", 2147483647, json(R"(["e"])")}));

// ---- Input that must be refused ----

class SocketIoPacketMalformed : public ::testing::TestWithParam<const char *>
{
};

TEST_P(SocketIoPacketMalformed, IsRefusedAsProtocolError)
{
    try {
        SocketIoPacket::decode(QString::fromUtf8(GetParam()));
        // The kind is examined as well as the type, which EXPECT_THROW alone would not do. An
        // exception of another type escapes from here and GoogleTest reports it as a failure.
        FAIL() << "decoded " << GetParam();
    } catch (const SocketIoError &error) {
        EXPECT_EQ(error.kind(), SocketIoError::Kind::Protocol);
    }
}

// Many rows are one step away from an accepted one: 3/mysite,1{"a":1} fails because an ack needs
// an array, and in 2/mysite,12 the digits are taken as the id, which leaves no payload.
INSTANTIATE_TEST_SUITE_P(
    Table, SocketIoPacketMalformed,
    ::testing::Values("",                                                // nothing
                      "7",                                               // unknown type
                      "x[\"e\"]",                                        // not a type digit
                      "51-[\"e\",{\"_placeholder\":true,\"num\":0}]",    // binary event
                      "61-/mysite,3[{\"_placeholder\":true,\"num\":0}]", // binary ack
                      "2[\"e\"",                                         // cut-off JSON
                      "2/mysite,[\"e\"]garbage",                         // trailing text
                      "2/mysite,1,2",                                    // two values
                      "2{\"e\":1}",     // event that is not an array
                      "2",              // event without a payload
                      "2/mysite,12",    // event with an ack id but no payload
                      "2[]",            // event without a name
                      "2[42]",          // event name not a text
                      "2[\"connect\"]", // reserved event names
                      "2[\"disconnect\",1]", "2/mysite,[\"connect_error\"]",
                      "3/mysite,1{\"a\":1}",           // ack that is not an array
                      "0[1]",                          // connect with an array
                      "0\"sid\"",                      // connect with a text
                      "1/mysite,{}",                   // disconnect with a payload
                      "4/mysite,[1]",                  // connect error with an array
                      "4/mysite,true",                 // connect error with a boolean
                      "2/mysite,99999999999[\"e\"]")); // ack id out of range

// Kept out of the round-trip table because the text does not come back unchanged: the same packet
// is encoded there as 1/mysite, with the comma.
TEST(SocketIoPacket, NamespaceWithoutCommaRunsToTheEnd)
{
    const SocketIoPacket packet = SocketIoPacket::decode(u"1/mysite");
    EXPECT_EQ(packet.type, Type::Disconnect);
    EXPECT_EQ(packet.nsp, QStringLiteral("/mysite"));
    EXPECT_TRUE(packet.data.isUndefined());
}

TEST(SocketIoPacket, EncodesTextsAsJson)
{
    // The type is left at its default, which must be Event for the text below to begin with 2.
    SocketIoPacket packet;
    packet.nsp = QStringLiteral("/s");
    packet.id = 3;
    packet.data = OrderedJsonValue(
        QJsonArray{QStringLiteral("say"), QStringLiteral("a \"quoted\"\nline"), 1.5});
    // In this raw string \n is a backslash and a letter: the real newline of the payload must be
    // written as that escape, and the inner quotes escaped too.
    EXPECT_EQ(packet.encode(), QStringLiteral(R"(2/s,3["say","a \"quoted\"\nline",1.5])"));
}

// ---- Engine.IO frames ----

struct FrameCase
{
    const char *frame;
    EngineIoPacket::Type type;
    // What follows the type digit, kept as plain text; empty when the frame is the digit alone.
    const char *data;
};

void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << c.frame;
}

class EngineIoFrame : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(EngineIoFrame, DecodesAndEncodesBack)
{
    const FrameCase &c = GetParam();
    const EngineIoPacket packet = EngineIoPacket::decode(QString::fromUtf8(c.frame));
    EXPECT_EQ(packet, (EngineIoPacket{c.type, QString::fromUtf8(c.data)}));
    EXPECT_EQ(packet.encode(), QString::fromUtf8(c.frame));
}

// Just the first digit belongs to the frame: 40/mysite, is a message (4) whose data, 0/mysite, is
// a Socket.IO connect packet left for the other decoder.
INSTANTIATE_TEST_SUITE_P(
    Table, EngineIoFrame,
    ::testing::Values(FrameCase{R"(0{"sid":"a"})", EngineIoPacket::Type::Open, R"({"sid":"a"})"},
                      FrameCase{"1", EngineIoPacket::Type::Close, ""},
                      FrameCase{"2", EngineIoPacket::Type::Ping, ""},
                      FrameCase{"3probe", EngineIoPacket::Type::Pong, "probe"},
                      FrameCase{"40/mysite,", EngineIoPacket::Type::Message, "0/mysite,"},
                      FrameCase{"6", EngineIoPacket::Type::Noop, ""}));

TEST(EngineIoFrame, RefusesEmptyAndUnknownFrames)
{
    // Nothing is skipped or trimmed before the type digit, so " 2" is refused although "2" is a
    // ping. The b prefix marks binary data sent as base64, which is refused as well.
    for (const char *frame : {"", "7", "b4AAA", " 2"})
        EXPECT_THROW(EngineIoPacket::decode(QString::fromUtf8(frame)), SocketIoError) << frame;
}

// ---- The server's open packet ----

TEST(EngineIoHandshake, ReadsSessionAndPingTimes)
{
    // The fields that are not compared below, upgrades and maxPayload, must not make the reading
    // fail.
    const EngineIoHandshake handshake = EngineIoHandshake::fromJson(
        uR"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
    EXPECT_EQ(handshake.sid, QStringLiteral("lv_VI97HAXpY6yYWAAAC"));
    EXPECT_EQ(handshake.pingInterval, milliseconds(25000));
    EXPECT_EQ(handshake.pingTimeout, milliseconds(20000));
    // The longest silence to accept is the interval and the time-out together, 25000 + 20000 =
    // 45000 ms, since a ping may be a whole interval away and then late by the time-out.
    EXPECT_EQ(handshake.silenceLimit(), milliseconds(45000));
}

TEST(EngineIoHandshake, RefusesIncompleteOrNonsensicalOpenPackets)
{
    // Numbers must be JSON numbers, so the text "25000" is not converted. 1e300 is a valid double
    // but far beyond what a count of milliseconds can hold, so it has to be refused before any
    // conversion.
    for (const char16_t *data :
         {u"", u"[]", u"not json", uR"({"pingInterval":1,"pingTimeout":1})",
          uR"({"sid":"","pingInterval":1,"pingTimeout":1})", uR"({"sid":"a","pingTimeout":1})",
          uR"({"sid":"a","pingInterval":"25000","pingTimeout":1})",
          uR"({"sid":"a","pingInterval":0,"pingTimeout":1})",
          // under 1 ms: the timers would run on zero intervals
          uR"({"sid":"a","pingInterval":0.5,"pingTimeout":0.5})",
          uR"({"sid":"a","pingInterval":25000,"pingTimeout":0.999})",
          uR"({"sid":"a","pingInterval":1,"pingTimeout":-5})",
          uR"({"sid":"a","pingInterval":1e300,"pingTimeout":1})"})
        EXPECT_THROW(EngineIoHandshake::fromJson(data), SocketIoError)
            << QString::fromUtf16(data).toStdString();
}

TEST(EngineIoHandshake, OneMillisecondIsTheShortestInterval)
{
    const EngineIoHandshake handshake =
        EngineIoHandshake::fromJson(uR"({"sid":"a","pingInterval":1,"pingTimeout":1.5})");
    EXPECT_EQ(handshake.pingInterval, milliseconds(1));
    // Fractions are cut off, not rounded: 1.5 becomes 1. By the same rule 0.999 would become 0,
    // which is why the test above wants it refused.
    EXPECT_EQ(handshake.pingTimeout, milliseconds(1));
}

// ---- Delays between reconnection attempts: 1 s doubling up to 5 s, varied by half ----

struct DelayCase
{
    // Counted from 0, so the first wait is the base delay, not yet doubled.
    int attempt;
    // A draw from 0 up to 1: 0.5 leaves the delay as it is, lower values shorten it and higher
    // ones lengthen it.
    double random;
    int expectedMs;
};

void PrintTo(const DelayCase &c, std::ostream *os)
{
    *os << "attempt " << c.attempt << ", random " << c.random;
}

class ReconnectionDelay : public ::testing::TestWithParam<DelayCase>
{
};

TEST_P(ReconnectionDelay, GrowsAndStaysWithinBounds)
{
    const DelayCase &c = GetParam();
    // The result matches base * 2^attempt * (1 + (2 * random - 1) * 0.5), limited to the maximum.
    // For attempt 0 and random 0.999 that is 1000 * 1.499 = 1499 ms.
    EXPECT_EQ(reconnectionDelay(c.attempt, milliseconds(1000), milliseconds(5000), 0.5, c.random),
              milliseconds(c.expectedMs));
}

// The limit comes after the variation: attempt 7 with random 0.0 gives 128000 * 0.5 = 64000, cut
// to 5000, where limiting first would give 2500. Attempt 400 guards against overflow, as 2^400
// fits a double but no integer type.
INSTANTIATE_TEST_SUITE_P(Table, ReconnectionDelay,
                         ::testing::Values(DelayCase{0, 0.5, 1000}, DelayCase{1, 0.5, 2000},
                                           DelayCase{2, 0.5, 4000}, DelayCase{3, 0.5, 5000},
                                           DelayCase{0, 0.0, 500}, DelayCase{0, 0.999, 1499},
                                           DelayCase{2, 0.0, 2000}, DelayCase{2, 0.99, 5000},
                                           DelayCase{7, 0.0, 5000}, DelayCase{400, 0.0, 5000}));

} // namespace tavrik::test::socket_io_packet_test
