#include "core/socketio/socket_io_client.h"
#include "core/socketio/socket_io_error.h"

#include "support/qt_printers.h"
#include "support/socket_io_peer.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace tavrik {
namespace {

using namespace std::chrono_literals;
using State = SocketIoClient::State;
using test::SocketIoPeer;
using test::waitUntil;

// Everything the client signals, in order, as short lines ("connect", "disconnect ping timeout").
class SignalLog
{
public:
    explicit SignalLog(SocketIoClient &client)
    {
        QObject::connect(&client, &SocketIoClient::connected, [this] { add("connect"); });
        QObject::connect(&client, &SocketIoClient::disconnected,
                         [this](const QString &reason) { add("disconnect " + reason); });
        QObject::connect(&client, &SocketIoClient::connectError, [this](const QJsonObject &e) {
            add("connect_error " + e.value("message").toString());
            lastConnectError = e;
        });
        QObject::connect(&client, &SocketIoClient::errorOccurred,
                         [this](const QString &message) { add("error " + message); });
        QObject::connect(&client, &SocketIoClient::reconnectAttempt,
                         [this](int n) { add("reconnect_attempt " + QString::number(n)); });
        QObject::connect(&client, &SocketIoClient::reconnected,
                         [this](int n) { add("reconnect " + QString::number(n)); });
        QObject::connect(&client, &SocketIoClient::reconnectFailed,
                         [this] { add("reconnect_failed"); });
        QObject::connect(&client, &SocketIoClient::stateChanged,
                         [this](State state) { states.append(state); });
    }

    bool waitFor(const QString &line, int timeoutMs = 5000) const
    {
        return waitUntil([&] { return lines.contains(line); }, timeoutMs);
    }
    // Lines that are this word, or begin with it and a space.
    qsizetype count(const QString &word) const
    {
        return std::count_if(lines.begin(), lines.end(), [&](const QString &line) {
            return line == word || line.startsWith(word + ' ');
        });
    }

    QStringList lines;
    QList<State> states;
    QJsonObject lastConnectError;

private:
    void add(const QString &line) { lines.append(line); }
};

class SocketIoClientTest : public ::testing::Test
{
protected:
    // Short enough to keep the suite fast, long enough for a loaded machine.
    static SocketIoOptions fastOptions()
    {
        SocketIoOptions options;
        options.reconnectionDelay = 20ms;
        options.reconnectionDelayMax = 60ms;
        options.connectTimeout = 3000ms;
        options.ackTimeout = 3000ms;
        return options;
    }

    void startPeer(SocketIoPeer::Settings settings = {})
    {
        peer = std::make_unique<SocketIoPeer>(settings);
    }

    void createClient(const QString &nsp, SocketIoOptions options = fastOptions())
    {
        client = std::make_unique<SocketIoClient>(peer->url(nsp), std::move(options));
        log = std::make_unique<SignalLog>(*client);
    }

    void connectClient(const QString &nsp, SocketIoOptions options = fastOptions())
    {
        createClient(nsp, std::move(options));
        client->open();
        ASSERT_TRUE(log->waitFor("connect")) << log->lines.join(" | ").toStdString();
        ASSERT_TRUE(peer->waitForLine("connection " + client->socketNamespace()));
    }

    QJsonArray echo(const QJsonArray &args)
    {
        return test::awaitTask(client->emitWithAck("echo", args));
    }

    std::unique_ptr<SocketIoPeer> peer;
    std::unique_ptr<SocketIoClient> client;
    std::unique_ptr<SignalLog> log;
};

TEST_F(SocketIoClientTest, OpensNothingUntilAskedThenJoinsTheNamespaceOfThePath)
{
    startPeer();
    createClient("/site1");
    EXPECT_EQ(client->socketNamespace(), "/site1");
    EXPECT_EQ(client->engineUrl().toString(),
              QString("ws://127.0.0.1:%1/socket.io/?EIO=4&transport=websocket").arg(peer->port()));
    test::drainEvents();
    EXPECT_EQ(client->state(), State::Disconnected);
    EXPECT_FALSE(
        peer->waitForLine([](const QString &l) { return l.startsWith("connection"); }, 100));

    client->open();
    ASSERT_TRUE(log->waitFor("connect"));
    EXPECT_TRUE(peer->waitForLine("connection /site1"));
    EXPECT_EQ(client->state(), State::Connected);
    EXPECT_EQ(log->states, (QList<State>{State::Connecting, State::Connected}));
    EXPECT_EQ(log->lines, QStringList{"connect"});
}

TEST_F(SocketIoClientTest, AddressWithoutPathJoinsTheMainNamespace)
{
    startPeer();
    connectClient("");
    EXPECT_EQ(client->socketNamespace(), "/");
    EXPECT_EQ(echo({"main"}), QJsonArray{"main"});
}

TEST_F(SocketIoClientTest, SendsTheExtraHeadersWithTheHandshake)
{
    startPeer();
    SocketIoOptions options = fastOptions();
    const QByteArray origin = peer->url().toString(QUrl::StripTrailingSlash).toUtf8();
    options.extraHeaders = {
        {"Cookie", "sid=secret-session"}, {"X-Frappe-Site-Name", "site1"}, {"Origin", origin}};
    connectClient("/site1", options);

    const QJsonObject headers =
        test::awaitTask(client->emitWithAck("handshake")).first().toObject();
    EXPECT_EQ(headers.value("cookie").toString(), "sid=secret-session");
    EXPECT_EQ(headers.value("x-frappe-site-name").toString(), "site1");
    // Exactly once: a second Origin would arrive joined to the first with a comma.
    EXPECT_EQ(headers.value("origin").toString(), QString::fromUtf8(origin));
    EXPECT_FALSE(headers.contains("authorization"));
}

TEST_F(SocketIoClientTest, DeliversServerEventsByName)
{
    startPeer();
    connectClient("/site1");
    QList<QJsonArray> greetings;
    QList<QJsonArray> others;
    QObject context;
    client->on("greeting", &context, [&](const QJsonArray &args) { greetings.append(args); });
    client->on("other", &context, [&](const QJsonArray &args) { others.append(args); });

    // Asked for by the client, and pushed by the server on its own.
    client->emitEvent("emit_back", {"greeting", QJsonObject{{"text", "Привет"}}, 2});
    peer->emitEvent("/site1", "greeting", QJsonArray{QJsonValue(QJsonArray{1, 2})});
    ASSERT_TRUE(waitUntil([&] { return greetings.size() == 2; }));

    EXPECT_EQ(greetings.at(0), (QJsonArray{QJsonObject{{"text", "Привет"}}, 2}));
    EXPECT_EQ(greetings.at(1), QJsonArray{QJsonValue(QJsonArray{1, 2})});
    echo({}); // one more round trip: nothing else is on its way
    EXPECT_EQ(greetings.size(), 2);
    EXPECT_TRUE(others.isEmpty());
}

// The connection carries the packets of one namespace: whatever comes on it for another (an
// event, the server leaving it, a refusal) is none of this client's, which hears only its own.
TEST_F(SocketIoClientTest, PacketsOfAnotherNamespaceAreNotHeard)
{
    startPeer();
    connectClient("/site1");
    QStringList news; // each as its JSON text
    QObject context;
    client->on("news", &context, [&](const QJsonArray &args) {
        news.append(QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)));
    });

    peer->writeRaw("/site1", R"(2/site2,["news","for site2"])");
    peer->writeRaw("/site1", R"(4/site2,{"message":"not authorised"})");
    peer->writeRaw("/site1", "1/site2,");
    peer->emitEvent("/site1", "news", {"for site1"});
    // The client's own event came after the others on the one connection.
    ASSERT_TRUE(waitUntil([&] { return !news.isEmpty(); }));
    EXPECT_EQ(news, QStringList{R"(["for site1"])"});
    EXPECT_EQ(log->lines, QStringList{"connect"});
    EXPECT_EQ(client->state(), State::Connected);
}

TEST_F(SocketIoClientTest, AcknowledgementsCarryTheServerAnswerToTheirOwnCaller)
{
    startPeer();
    connectClient("/site1");
    // Both in flight at once: each answer must reach the call it belongs to.
    auto first = client->emitWithAck("echo", {"first", QJsonObject{{"n", 1}}});
    auto second = client->emitWithAck("echo", {QJsonArray{true, QJsonValue()}, 2.5});
    EXPECT_EQ(test::awaitTask(std::move(second)),
              (QJsonArray{QJsonArray{true, QJsonValue()}, 2.5}));
    EXPECT_EQ(test::awaitTask(std::move(first)), (QJsonArray{"first", QJsonObject{{"n", 1}}}));
    EXPECT_EQ(echo({}), QJsonArray());
}

TEST_F(SocketIoClientTest, AcknowledgementNeverAnsweredTimesOut)
{
    startPeer();
    SocketIoOptions options = fastOptions();
    options.ackTimeout = 150ms;
    connectClient("/site1", options);
    QElapsedTimer elapsed;
    elapsed.start();
    try {
        test::awaitTask(client->emitWithAck("nobody_listens"));
        FAIL() << "no acknowledgement should come";
    } catch (const SocketIoError &error) {
        EXPECT_EQ(error.kind(), SocketIoError::Kind::AckTimeout);
    }
    EXPECT_GE(elapsed.elapsed(), 140);
    EXPECT_EQ(client->state(), State::Connected);
}

TEST_F(SocketIoClientTest, AcknowledgementAwaitedWhenTheLinkGoesFails)
{
    startPeer();
    connectClient("/site1");
    auto pending = client->emitWithAck("nobody_listens");
    peer->restart();
    try {
        test::awaitTask(std::move(pending));
        FAIL() << "the acknowledgement cannot come any more";
    } catch (const SocketIoError &error) {
        EXPECT_EQ(error.kind(), SocketIoError::Kind::Disconnected);
    }
}

TEST_F(SocketIoClientTest, SendingIsRefusedWhenNotJoinedOrWithAReservedName)
{
    startPeer();
    createClient("/site1");
    try {
        client->emitEvent("echo");
        FAIL() << "sent while disconnected";
    } catch (const SocketIoError &error) {
        EXPECT_EQ(error.kind(), SocketIoError::Kind::NotConnected);
    }
    EXPECT_THROW(test::awaitTask(client->emitWithAck("echo")), SocketIoError);

    client->open();
    ASSERT_TRUE(log->waitFor("connect"));
    EXPECT_THROW(client->emitEvent("disconnect"), std::invalid_argument);
    EXPECT_THROW(test::awaitTask(client->emitWithAck("connect")), std::invalid_argument);
    EXPECT_EQ(echo({"still fine"}), QJsonArray{"still fine"});
}

TEST_F(SocketIoClientTest, AnswersPingsAndStaysConnectedOverManyIntervals)
{
    // The server drops a client whose pong has not come within the time-out of its ping; the
    // time-out is long enough that only a client that does not answer meets it, however slowly
    // a loaded machine runs.
    startPeer({.pingIntervalMs = 80, .pingTimeoutMs = 5000});
    connectClient("/site1");
    const auto pongs = [&] {
        return test::awaitTask(client->emitWithAck("stats"))
            .first()
            .toObject()
            .value("pongs")
            .toInt();
    };
    ASSERT_TRUE(waitUntil([&] { return pongs() >= 8; }, 30000));
    EXPECT_EQ(log->lines, QStringList{"connect"});
    EXPECT_EQ(client->state(), State::Connected);
}

// Each ping proves the link alive anew: a link whose server goes on pinging outlives many times
// the silence after which a link without pings counts as dead (here 1 s from the last ping).
TEST_F(SocketIoClientTest, EachPingKeepsTheLinkAliveBeyondTheSilenceLimit)
{
    // The time-out is long enough that a loaded machine's pong still comes within it.
    startPeer({.pingIntervalMs = 100, .pingTimeoutMs = 900});
    connectClient("/site1");
    QElapsedTimer connected;
    connected.start();
    ASSERT_TRUE(waitUntil([&] { return connected.elapsed() >= 3000; }, 10000));
    EXPECT_EQ(log->lines, QStringList{"connect"});
    EXPECT_EQ(client->state(), State::Connected);
    EXPECT_EQ(echo({"still here"}), QJsonArray{"still here"});
}

TEST_F(SocketIoClientTest, LinkWithoutPingsIsDeclaredDeadThenReconnects)
{
    startPeer({.pingIntervalMs = 100, .pingTimeoutMs = 500});
    connectClient("/site1");
    QElapsedTimer elapsed;
    elapsed.start();
    // Asleep for many times the 600 ms after which the link counts as dead, so a loaded machine
    // still sees it go while the server sleeps.
    peer->stallFor(5000);
    // Declared dead while the server still sleeps, once no ping came for the interval and the
    // time-out together: the last ping came at most one interval before the stall.
    ASSERT_TRUE(log->waitFor("disconnect ping timeout", 4000));
    EXPECT_GE(elapsed.elapsed(), 450);
    EXPECT_EQ(client->state(), State::Reconnecting);

    ASSERT_TRUE(waitUntil([&] { return log->count("connect") == 2; }, 30000))
        << log->lines.join(" | ").toStdString();
    EXPECT_EQ(log->lines.mid(0, 3),
              (QStringList{"connect", "disconnect ping timeout", "reconnect_attempt 1"}));
    const QString attempts = QString::number(log->count("reconnect_attempt"));
    EXPECT_EQ(log->lines.mid(log->lines.size() - 2),
              (QStringList{"reconnect " + attempts, "connect"}));
    EXPECT_EQ(echo({"back"}), QJsonArray{"back"});
}

TEST_F(SocketIoClientTest, RefusedNamespaceReportsTheServerErrorAndStops)
{
    startPeer();
    createClient("/refused-site");
    client->open();
    ASSERT_TRUE(log->waitFor("connect_error not authorised"));
    EXPECT_EQ(log->lastConnectError.value("data").toObject().value("reason").toString(),
              "refused by the test server");
    EXPECT_EQ(client->state(), State::Disconnected);
    // Asking again would get the same answer: no attempts follow.
    EXPECT_FALSE(log->waitFor("reconnect_attempt 1", 300));
    EXPECT_EQ(log->lines, QStringList{"connect_error not authorised"});
}

TEST_F(SocketIoClientTest, ReconnectsAfterTheServerRestarts)
{
    startPeer();
    connectClient("/site1");
    peer->restart();
    ASSERT_TRUE(waitUntil([&] { return log->count("connect") == 2; }))
        << log->lines.join(" | ").toStdString();
    EXPECT_TRUE(peer->waitForLine("connection /site1"));
    EXPECT_EQ(log->lines.mid(0, 3),
              (QStringList{"connect", "disconnect transport close", "reconnect_attempt 1"}));
    // The attempt that got through is the one reported (an early one may meet the old server).
    const QString attempts = QString::number(log->count("reconnect_attempt"));
    EXPECT_EQ(log->lines.mid(log->lines.size() - 2),
              (QStringList{"reconnect " + attempts, "connect"}));
    EXPECT_EQ(client->state(), State::Connected);
    EXPECT_EQ(echo({"again"}), QJsonArray{"again"});
}

TEST_F(SocketIoClientTest, GivesUpAfterEightAttemptsWhenTheServerIsGone)
{
    startPeer();
    connectClient("/site1");
    peer->stop();
    ASSERT_TRUE(log->waitFor("reconnect_failed"));
    EXPECT_EQ(client->state(), State::Failed);
    EXPECT_EQ(log->count("reconnect_attempt"), 8);
    EXPECT_EQ(log->lines.at(log->lines.size() - 2).section(' ', 0, 0), "connect_error");
    EXPECT_EQ(log->lines.filter("reconnect_attempt"),
              (QStringList{"reconnect_attempt 1", "reconnect_attempt 2", "reconnect_attempt 3",
                           "reconnect_attempt 4", "reconnect_attempt 5", "reconnect_attempt 6",
                           "reconnect_attempt 7", "reconnect_attempt 8"}));
    EXPECT_EQ(log->count("connect_error"), 8);
    EXPECT_EQ(log->states.last(), State::Failed);

    // Final: nothing more happens by itself, but the client can be opened again.
    EXPECT_FALSE(waitUntil([&] { return log->count("reconnect_attempt") > 8; }, 300));
    peer->start();
    client->open();
    ASSERT_TRUE(waitUntil([&] { return log->count("connect") == 2; }));
    EXPECT_EQ(echo({"back"}), QJsonArray{"back"});
}

TEST_F(SocketIoClientTest, FailedFirstConnectionIsRetriedToo)
{
    startPeer();
    peer->stop();
    SocketIoOptions options = fastOptions();
    options.reconnectionAttempts = 2;
    createClient("/site1", options);
    client->open();
    ASSERT_TRUE(log->waitFor("reconnect_failed"));
    EXPECT_EQ(log->lines.filter("reconnect_attempt"),
              (QStringList{"reconnect_attempt 1", "reconnect_attempt 2"}));
    EXPECT_EQ(log->count("connect_error"), 3);
    EXPECT_EQ(log->states, (QList<State>{State::Connecting, State::Reconnecting, State::Failed}));
}

TEST_F(SocketIoClientTest, ServerThatDoesNotAnswerInTimeFailsTheAttempt)
{
    startPeer();
    SocketIoOptions options = fastOptions();
    options.connectTimeout = 150ms;
    options.reconnectionAttempts = 1000; // attempts go on until the server wakes
    createClient("/site1", options);
    // Asleep far longer than the attempt's 150 ms, so the attempt meets the sleeping server
    // however late a loaded machine makes it.
    peer->stallFor(5000);
    client->open();
    ASSERT_TRUE(log->waitFor("connect_error timeout", 4000))
        << log->lines.join(" | ").toStdString();
    ASSERT_TRUE(log->waitFor("connect", 30000)) << log->lines.join(" | ").toStdString();
    EXPECT_GE(log->count("reconnect_attempt"), 1);
}

TEST_F(SocketIoClientTest, CleanDisconnectLeavesTheNamespaceAndStaysDown)
{
    startPeer();
    connectClient("/site1");
    auto pending = client->emitWithAck("nobody_listens");
    client->close();
    EXPECT_EQ(client->state(), State::Disconnected);
    EXPECT_EQ(log->lines, (QStringList{"connect", "disconnect io client disconnect"}));
    EXPECT_THROW(test::awaitTask(std::move(pending)), SocketIoError);
    // The server heard the client leave, rather than losing the link.
    EXPECT_TRUE(peer->waitForLine("disconnect /site1 client namespace disconnect"));
    EXPECT_FALSE(log->waitFor("reconnect_attempt 1", 300));
    client->close(); // a second close changes nothing
    EXPECT_EQ(log->lines.size(), 2);
}

TEST_F(SocketIoClientTest, CloseWhileReconnectingStopsTheAttempts)
{
    startPeer();
    SocketIoOptions options = fastOptions();
    options.reconnectionDelay = 300ms;
    options.random = [] { return 0.5; }; // exactly the delay
    connectClient("/site1", options);
    // Closed right after the link went, while the first attempt waits for its turn.
    QObject::connect(client.get(), &SocketIoClient::disconnected, client.get(),
                     [this] { QTimer::singleShot(0, client.get(), [this] { client->close(); }); });
    peer->stop();
    ASSERT_TRUE(log->waitFor("disconnect transport close"));
    ASSERT_TRUE(waitUntil([&] { return client->state() == State::Disconnected; }));
    EXPECT_FALSE(log->waitFor("reconnect_attempt 1", 600));
}

TEST_F(SocketIoClientTest, CloseFromInsideTheDisconnectSignalStopsReconnection)
{
    startPeer();
    connectClient("/site1");
    QObject::connect(client.get(), &SocketIoClient::disconnected, client.get(),
                     [this] { client->close(); });
    peer->restart();
    ASSERT_TRUE(log->waitFor("disconnect transport close"));
    EXPECT_EQ(client->state(), State::Disconnected);
    EXPECT_FALSE(log->waitFor("reconnect_attempt 1", 300));
    EXPECT_EQ(log->states.last(), State::Disconnected);
}

TEST_F(SocketIoClientTest, ServerLeavingTheNamespaceIsNotRetried)
{
    startPeer();
    connectClient("/site1");
    peer->disconnectClients("/site1");
    ASSERT_TRUE(log->waitFor("disconnect io server disconnect"));
    EXPECT_EQ(client->state(), State::Disconnected);
    EXPECT_FALSE(log->waitFor("reconnect_attempt 1", 300));
}

TEST_F(SocketIoClientTest, RefusesAddressesItCannotConnectTo)
{
    EXPECT_THROW(SocketIoClient(QUrl("ftp://host/site")), std::invalid_argument);
    EXPECT_THROW(SocketIoClient(QUrl("/site")), std::invalid_argument);
    EXPECT_EQ(SocketIoClient(QUrl("https://erp.example.com/s1")).engineUrl().toString(),
              "wss://erp.example.com/socket.io/?EIO=4&transport=websocket");
    EXPECT_EQ(SocketIoClient(QUrl("http://erp.example.com:9000/s1")).engineUrl().toString(),
              "ws://erp.example.com:9000/socket.io/?EIO=4&transport=websocket");
}

} // namespace
} // namespace tavrik
