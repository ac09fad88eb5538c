/*
 * Runs the socket channel against a Socket.IO peer and compares three views of the same events:
 * what the peer saw, what subscribers received and what was logged. The helpers for addresses and
 * trace lines are static and are tested without a peer. Elsewhere a channel is created, listen
 * awaits its connection and collects what it brings, and only then does the peer send or break
 * off. The clock stands still at 14:05:09, so trace lines can be compared whole. A log has to
 * exist before the events it is to catch.
 */
#include "features/assistant/data/frappe_socket_channel.h"

#include "support/debug_log.h"
#include "support/fake_clock.h"
#include "support/qt_printers.h"
#include "support/socket_io_peer.h"
#include "support/wait_for.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;
using namespace std::chrono_literals;

namespace {

// The two kinds of credentials travel in different headers: the session id as a cookie, the key
// and secret as an authorization token.
const AuthCredentials sessionCredentials = SessionCredentials{"anna@tavrik.kz", "sid-123"};
const AuthCredentials apiKeyCredentials = ApiKeyCredentials{"anna@tavrik.kz", "key1", "secret1"};

class FrappeSocketChannelTest : public ::testing::Test
{
protected:
    // The wait for the first connection ends as soon as it is made, so it is long enough for a
    // loaded machine; only a connection that cannot be made meets it.
    std::shared_ptr<FrappeSocketChannel> channelFor(const QString &site,
                                                    const AuthCredentials &credentials,
                                                    const QString &event = "tavrik_ai_chat",
                                                    std::chrono::milliseconds connectWait = 20s)
    {
        AssistantChannelOptions options;
        options.connectWait = connectWait;
        // Short delays let a lost connection be tried again within the test's waits.
        options.socket.reconnectionDelay = 20ms;
        options.socket.reconnectionDelayMax = 60ms;
        options.clock = clock.clock();
        auto channel =
            FrappeSocketChannel::create(peer.url("/" + site), site, credentials, event, options);
        // Connected as soon as the channel exists, so that the first status is caught too.
        // Statuses of all the channels in a test share one list.
        QObject::connect(channel.get(), &FrappeSocketChannel::statusChanged, &context,
                         [this](ChannelStatus status) { statuses.append(status); });
        // Kept so that TearDown can dispose of the channel even when the test stops early.
        channels.append(channel);
        return channel;
    }

    // The channel's stream, with everything it brings collected.
    std::shared_ptr<ChannelEventStream> listen(FrappeSocketChannel &channel)
    {
        // Throws if the connection isn't made in time. The collectors are attached after this, so
        // the peer should send only once listen has returned.
        auto stream = awaitTask(channel.events());
        QObject::connect(
            stream.get(), &ChannelEventStream::eventReceived, &context,
            [this](const OrderedJsonValue &object) { received.append(object.value().toObject()); });
        QObject::connect(stream.get(), &ChannelEventStream::closed, &context,
                         [this] { ended = true; });
        return stream;
    }

    void TearDown() override
    {
        // Some tests have already disposed of their channel, so dispose has to bear a second call.
        for (const auto &channel : std::as_const(channels))
            awaitTask(channel->dispose());
        // Lets late events run while the lists they write to still exist.
        drainEvents();
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9))};
    SocketIoPeer peer;
    QObject context; // the test's connections end with it
    QList<std::shared_ptr<FrappeSocketChannel>> channels;
    QList<ChannelStatus> statuses;
    QList<QJsonObject> received;
    bool ended = false;
};

struct EndpointCase
{
    const char *server;
    const char *endpoint;
    const char *origin;
};

} // namespace

TEST(FrappeSocketChannelAddress, SecureServersKeepTheirPortOthersUse9000)
{
    // With https the given port stays, 8443 here, or none is added; with http any port gives way
    // to 9000, so 8000 is replaced. The site becomes the path.
    const QList<EndpointCase> cases{
        {"https://erp.tavrik.kz", "https://erp.tavrik.kz/s1", "https://erp.tavrik.kz"},
        {"https://erp.tavrik.kz:8443", "https://erp.tavrik.kz:8443/s1",
         "https://erp.tavrik.kz:8443"},
        {"http://erp.tavrik.kz:8000", "http://erp.tavrik.kz:9000/s1", "http://erp.tavrik.kz:9000"},
        {"http://10.0.0.5", "http://10.0.0.5:9000/s1", "http://10.0.0.5:9000"},
    };
    for (const EndpointCase &c : cases) {
        const QUrl endpoint = FrappeSocketChannel::endpointFor(c.server, "s1");
        EXPECT_EQ(endpoint.toString(), c.endpoint) << c.server;
        // The origin is taken from the endpoint, so it carries 9000 and not the server's own 8000,
        // and leaves out the site.
        EXPECT_EQ(FrappeSocketChannel::originOf(endpoint), c.origin) << c.server;
    }
}

TEST(FrappeSocketChannelTrace, LinesAndSummaries)
{
    EXPECT_EQ(
        FrappeSocketChannel::traceLine(QTime(14, 5, 9), "disconnect", "reason=transport close"),
        "[14:05:09] socket.disconnect reason=transport close");
    // Without details the line ends after the event, with no trailing space.
    EXPECT_EQ(FrappeSocketChannel::traceLine(QTime(9, 0, 0), "connected"),
              "[09:00:00] socket.connected");

    // One character over the limit: 120 characters pass unchanged, while 121 are cut to 120 and
    // given an ellipsis.
    const QString long121(121, QLatin1Char('x'));
    // A text under "message" stands for the whole object. If it is missing or null, the object is
    // shown as compact JSON instead. The limit holds for a message taken from an object as well.
    const QList<std::pair<QJsonValue, QString>> cases{
        {QJsonObject{{"message", "not authorised"}, {"data", QJsonObject{{"a", 1}}}},
         "not authorised"},
        {QJsonObject{{"data", 1}}, R"({"data":1})"},
        {QJsonObject{{"message", QJsonValue::Null}}, R"({"message":null})"},
        {QString(120, QLatin1Char('x')), QString(120, QLatin1Char('x'))},
        {long121, QString(120, QLatin1Char('x')) + "…"},
        {QJsonObject{{"message", long121}}, QString(120, QLatin1Char('x')) + "…"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(FrappeSocketChannel::summarise(value), expected) << expected.toStdString();
}

TEST_F(FrappeSocketChannelTest, TheHandshakeCarriesTheCredentialsOfItsKindTheSiteAndTheOrigin)
{
    // Built from the peer's port, which the channel's address also comes from.
    const QString origin = "http://127.0.0.1:" + QString::number(peer.port());
    const QList<std::tuple<AuthCredentials, QString, QString>> cases{
        {sessionCredentials, "cookie", "sid=sid-123"},
        {apiKeyCredentials, "authorization", "token key1:secret1"},
    };
    for (const auto &[credentials, header, value] : cases) {
        // A log for each round, made before the channel, so it holds the one connection line of
        // that round.
        DebugLog log;
        auto channel = channelFor("s1", credentials);
        listen(*channel);
        const QJsonObject headers = peer.handshakeHeaders("/s1");
        EXPECT_EQ(headers.value(header).toString(), value);
        // The header of the other kind must be absent, so that credentials are never sent in both
        // forms.
        EXPECT_FALSE(headers.contains(header == "cookie" ? "authorization" : "cookie"));
        EXPECT_EQ(headers.value("x-frappe-site-name").toString(), "s1");
        EXPECT_EQ(headers.value("origin").toString(), origin);
        EXPECT_EQ(log.lines(), QStringList{"[14:05:09] socket.connected"})
            << "the trace never shows the handshake";
        // Closed within the round, so nothing this channel traces can fall into the next round's
        // log.
        awaitTask(channel->dispose());
    }
}

TEST_F(FrappeSocketChannelTest, OneSocketServesEveryTurnAndOnlyObjectsOfItsEventArrive)
{
    auto channel = channelFor("s1", sessionCredentials, "reply_event");
    auto stream = listen(*channel);
    // Asking again gives the very same stream, not a second one over the same socket.
    EXPECT_EQ(awaitTask(channel->events()), stream);
    // Uses up the line of the first connection, so the check further down can only find a new one.
    ASSERT_TRUE(peer.waitForLine("connection /s1"));

    // An array, a text and an object under another event's name must all be dropped. The one to be
    // let through is sent last on the same socket, so once it has arrived the others have been
    // dealt with.
    peer.emitEvent("/s1", "reply_event", {QJsonArray{1, 2}});
    peer.emitEvent("/s1", "reply_event", {"text"});
    peer.emitEvent("/s1", "other_event", {QJsonObject{{"type", "done"}}});
    peer.emitEvent("/s1", "reply_event", {QJsonObject{{"type", "delta"}, {"text", "Hi"}}});
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    drainEvents();
    EXPECT_EQ(received, (QList<QJsonObject>{{{"type", "delta"}, {"text", "Hi"}}}));
    // Nothing is expected, so this wait runs its full time and is kept short.
    EXPECT_FALSE(peer.waitForLine("connection /s1", 100)) << "no second socket";
    EXPECT_EQ(statuses, QList<ChannelStatus>{ChannelStatus::connected});
}

TEST_F(FrappeSocketChannelTest, TracesTheConnectionsLifeAndReportsItsStates)
{
    DebugLog log;
    auto channel = channelFor("s1", sessionCredentials);
    listen(*channel);
    // The peer must have seen the connection before it can drop it.
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    // The link breaks while the server stays up, so the first attempt gets through however soon
    // it comes (after a restart it could come before the server listens again).
    peer.dropConnections();
    ASSERT_TRUE(waitUntil([&] { return log.lines().size() >= 5; }, 20000));
    EXPECT_EQ(log.lines().join('\n'),
              QStringList({"[14:05:09] socket.connected",
                           "[14:05:09] socket.disconnect reason=transport close",
                           "[14:05:09] socket.reconnect_attempt attempt=1",
                           "[14:05:09] socket.reconnect attempt=1", "[14:05:09] socket.connected"})
                  .join('\n'));
    // Only the first three states are fixed here; the return to connected is checked in the trace
    // above.
    EXPECT_EQ(statuses.mid(0, 3),
              (QList<ChannelStatus>{ChannelStatus::connected, ChannelStatus::disconnected,
                                    ChannelStatus::reconnecting}));
}

TEST_F(FrappeSocketChannelTest, ARefusedConnectionFailsTheWaitButKeepsTheStream)
{
    DebugLog log;
    // The connection can't succeed, so the wait is spent in full and is set far below the usual 20
    // seconds.
    auto channel = channelFor("refused1", sessionCredentials, "tavrik_ai_chat", 1500ms);
    EXPECT_THROW(awaitTask(channel->events()), std::runtime_error);
    // Only the message of the refusal is traced, shortened in the way the summaries are.
    EXPECT_EQ(log.startingWith("[14:05:09] socket.connect_error"),
              QStringList{"[14:05:09] socket.connect_error not authorised"});
    // The channel goes on trying after the wait has failed and never reports a connection.
    EXPECT_EQ(statuses, QList<ChannelStatus>{ChannelStatus::reconnecting});

    // The second call hands over the stream without waiting for a connection again, as the short
    // limit shows.
    auto stream = awaitTask(channel->events(), 100);
    EXPECT_FALSE(stream->isClosed());
}

TEST_F(FrappeSocketChannelTest, DisposingClosesTheSocketAndEndsTheStreams)
{
    auto channel = channelFor("s1", sessionCredentials);
    listen(*channel);
    ASSERT_TRUE(peer.waitForLine("connection /s1"));
    bool statusEnded = false;
    QObject::connect(channel.get(), &FrappeSocketChannel::statusClosed,
                     [&] { statusEnded = true; });

    awaitTask(channel->dispose());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(statusEnded);
    // The peer's reason shows that the client took its leave, rather than the link simply
    // breaking.
    EXPECT_TRUE(peer.waitForLine("disconnect /s1 client namespace disconnect"));
    // A channel disposed of refuses new listeners at once, as no connection will come.
    EXPECT_THROW(awaitTask(channel->events()), std::runtime_error);
}

TEST_F(FrappeSocketChannelTest, SocketErrorsAreTracedAndReachSubscribersWithoutEndingTheStream)
{
    // A peer of its own, because this test ends it midway.
    auto server = std::make_unique<SocketIoPeer>();
    AssistantChannelOptions options;
    // No attempts to reconnect, so the loss of the peer isn't followed by further connection
    // errors.
    options.socket.reconnectionAttempts = 0;
    options.clock = clock.clock();
    auto channel = FrappeSocketChannel::create(server->url("/s1"), "s1", sessionCredentials,
                                               "tavrik_ai_chat", options);
    // Made without channelFor, so it has to be added by hand for TearDown to dispose of it.
    channels.append(channel);
    auto stream = listen(*channel);
    QStringList errors;
    QObject::connect(stream.get(), &ChannelEventStream::errorReceived, &context,
                     [&](const ChannelError &error) { errors.append(error.what()); });
    // Started after the connection is made, so it holds only what follows from losing the peer.
    DebugLog log;

    server.reset(); // the server process ends without closing the link
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }));
    EXPECT_TRUE(errors.first().startsWith("Assistant channel error: "))
        << errors.first().toStdString();
    EXPECT_EQ(log.startingWith("[14:05:09] socket.error ").size(), 1);
    // Errors arrive by a signal of their own; the stream stays open until the channel is disposed
    // of.
    EXPECT_FALSE(ended);
}
