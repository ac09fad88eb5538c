/*
 * Drives one websocket from opening to a joined namespace and retries when the link is lost. An
 * attempt opens the socket, waits for the Engine.IO open packet, sends the namespace's connect
 * packet and counts as joined once the server answers with its own; events pass only after that.
 * Transport errors, timeouts and parse errors all meet in linkFailed, which drops the socket,
 * reports the failure and schedules the next attempt. Receivers may call back into the client from
 * a signal, so m_run, compared through Guard, tells the code after it whether open() or close()
 * has overtaken it.
 */
#include "core/socketio/socket_io_client.h"

#include "core/socketio/engine_io_handshake.h"
#include "core/socketio/engine_io_packet.h"
#include "core/socketio/reconnection_delay.h"
#include "core/socketio/socket_io_ack.h"
#include "core/socketio/socket_io_error.h"
#include "core/socketio/socket_io_packet.h"

#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QWebSocket>

#include <limits>
#include <stdexcept>

namespace tavrik {

namespace {

// How long a closing websocket may wait for the server's half of the closing handshake.
constexpr std::chrono::milliseconds closeGrace{5000};

// Expects lower case, as the comparisons are case-sensitive. An empty result marks an unsupported
// scheme, which the constructor refuses.
QString engineScheme(const QString &scheme)
{
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return QStringLiteral("wss");
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws"))
        return QStringLiteral("ws");
    return {};
}

// A packet without ack id or payload (joining and leaving a namespace).
SocketIoPacket bare(SocketIoPacket::Type type, const QString &nsp)
{
    SocketIoPacket packet;
    packet.type = type;
    packet.nsp = nsp;
    return packet;
}

QString messageOf(const std::exception &error)
{
    return QString::fromStdString(error.what());
}

} // namespace

SocketIoClient::SocketIoClient(const QUrl &address, SocketIoOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    const QString scheme = engineScheme(address.scheme().toLower());
    if (scheme.isEmpty() || address.host().isEmpty())
        throw std::invalid_argument("A Socket.IO address needs an http, https, ws or wss scheme "
                                    "and a host");
    const QString path = address.path();
    m_namespace = path.isEmpty() ? QStringLiteral("/") : path;
    m_engineUrl.setScheme(scheme);
    m_engineUrl.setHost(address.host());
    // port() is -1 when the address names none; passing that on leaves the port unset, so the
    // scheme's default applies.
    m_engineUrl.setPort(address.port());
    m_engineUrl.setPath(QStringLiteral("/socket.io/"));
    m_engineUrl.setQuery(QStringLiteral("EIO=4&transport=websocket"));

    // Precise timers: coarse ones may fire early and declare a healthy link dead.
    for (QTimer *timer : {&m_connectTimer, &m_pingWatchdog, &m_reconnectTimer}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    // The one interval known up front: the watchdog's comes with each handshake and the reconnect
    // timer's is worked out for each delay.
    m_connectTimer.setInterval(m_options.connectTimeout);
    connect(&m_connectTimer, &QTimer::timeout, this,
            [this] { linkFailed(QStringLiteral("timeout"), {}); });
    connect(&m_pingWatchdog, &QTimer::timeout, this,
            [this] { linkFailed(QStringLiteral("ping timeout"), {}); });
    connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
        // A receiver of reconnectAttempt may close the client; without the guard a new socket
        // would be opened after that close.
        const Guard guard = this->guard();
        Q_EMIT reconnectAttempt(++m_attempt);
        if (guard.holds())
            startAttempt();
    });
}

SocketIoClient::~SocketIoClient()
{
    ++m_run;
    // Waiters are resumed from the event loop, when this object is already gone; that works
    // because they hold the shared acknowledgement and not the client.
    failAcks(QStringLiteral("the Socket.IO client was destroyed"));
    dropTransport(false);
}

void SocketIoClient::open()
{
    // In the other three states a run is already in progress, so a second call changes nothing.
    if (m_state != State::Disconnected && m_state != State::Failed)
        return;
    ++m_run;
    m_attempt = 0;
    setState(State::Connecting);
    startAttempt();
}

void SocketIoClient::close()
{
    // Bumped whatever the state, so that a close() from inside a connectError or disconnected
    // receiver makes linkFailed's guard fail and no retry is scheduled.
    ++m_run;
    m_reconnectTimer.stop();
    m_attempt = 0;
    const bool wasConnected = m_state == State::Connected;
    if (wasConnected)
        sendPacket(bare(SocketIoPacket::Type::Disconnect, m_namespace));
    // Graceful only when joined, so that the disconnect packet just queued still goes out; an
    // unfinished attempt is aborted.
    dropTransport(wasConnected);
    failAcks(QStringLiteral("the Socket.IO client was closed"));
    setState(State::Disconnected);
    if (wasConnected)
        Q_EMIT disconnected(QStringLiteral("io client disconnect"));
}

void SocketIoClient::emitEvent(const QString &event, const QJsonArray &args)
{
    sendPacket(outgoingEvent(event, args, std::nullopt));
}

QCoro::Task<QJsonArray> SocketIoClient::emitWithAck(QString event, QJsonArray args)
{
    // Registered before the first suspension: the task starts eagerly, so `this` is still alive.
    const std::shared_ptr<SocketIoAck> ack = registerAck(event, args);
    // Awaited by name: g++ 12 destroys a braced awaiter temporary in `co_await T{…}` twice.
    SocketIoAck::Awaiter answer{ack};
    // Once the acknowledgement is settled, this yields the reply or throws the stored
    // SocketIoError. Exceptions from registerAck are also kept in the task and reach the caller
    // when it awaits it.
    co_return co_await answer;
}

QMetaObject::Connection SocketIoClient::on(const QString &event, const QObject *context,
                                           std::function<void(const QJsonArray &)> handler)
{
    // Handlers share the one eventReceived signal and filter by name, so two handlers for the same
    // event both run.
    return connect(this, &SocketIoClient::eventReceived, context,
                   [event, handler = std::move(handler)](const QString &name,
                                                         const QList<OrderedJsonValue> &args) {
                       if (name != event)
                           return;
                       // QJsonObject sorts its keys, so a receiver that needs the server's key
                       // order has to connect to eventReceived itself.
                       QJsonArray plain;
                       for (const OrderedJsonValue &arg : args)
                           plain.append(arg.value());
                       handler(plain);
                   });
}

SocketIoPacket SocketIoClient::outgoingEvent(const QString &event, const QJsonArray &args,
                                             std::optional<int> id) const
{
    // Being joined also implies that m_socket is set, which sendPacket depends on.
    if (m_state != State::Connected)
        throw SocketIoError(SocketIoError::Kind::NotConnected,
                            QStringLiteral("Socket.IO namespace not connected"));
    // The server's parser refuses these names and would drop the whole connection.
    if (SocketIoPacket::isReservedEventName(event))
        throw std::invalid_argument("reserved Socket.IO event name: " + event.toStdString());
    // The name travels as the first element: "chat" with ["hi", 1] becomes ["chat", "hi", 1].
    QJsonArray payload = args;
    payload.prepend(event);
    return {SocketIoPacket::Type::Event, m_namespace, id, OrderedJsonValue(payload)};
}

std::shared_ptr<SocketIoAck> SocketIoClient::registerAck(const QString &event,
                                                         const QJsonArray &args)
{
    const int id = m_nextAckId;
    // Built before the id is used up or anything is stored, because it throws when the namespace
    // is not joined or the name is reserved.
    const SocketIoPacket packet = outgoingEvent(event, args, id);
    // Starts again at 0 after the largest int, where adding 1 would overflow; decode() accepts ids
    // up to that same limit.
    m_nextAckId = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    auto ack = std::make_shared<SocketIoAck>();
    m_acks.insert(id, ack);
    sendPacket(packet);
    // This timer is not cancelled by an answer. An id that is already settled has left m_acks, so
    // take() returns null and nothing happens. With the client as context, the timer also ends
    // with it.
    QTimer::singleShot(m_options.ackTimeout, Qt::PreciseTimer, this, [this, id] {
        if (const std::shared_ptr<SocketIoAck> late = m_acks.take(id))
            late->fail(SocketIoError(SocketIoError::Kind::AckTimeout,
                                     QStringLiteral("no Socket.IO acknowledgement in time")));
    });
    return ack;
}

void SocketIoClient::startAttempt()
{
    // Resets the handshake flag and the timers too, so each attempt starts from the same point.
    dropTransport(false);
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &SocketIoClient::onFrame);
    connect(m_socket, &QWebSocket::disconnected, this,
            [this] { linkFailed(QStringLiteral("transport close"), {}); });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) {
                // The error text is fetched before the call, while m_socket is still set. If the
                // socket reports its disconnection as well, linkFailed has already cut that signal
                // off, so one failure is handled once.
                linkFailed(QStringLiteral("transport error"), m_socket->errorString());
            });
    QNetworkRequest request(m_engineUrl);
    for (const auto &[name, value] : m_options.extraHeaders)
        request.setRawHeader(name, value);
    // Keeps running after the websocket opens, until onJoined stops it, so a server that accepts
    // the connection and then stays silent also fails the attempt.
    m_connectTimer.start();
    m_socket->open(request);
}

void SocketIoClient::onFrame(const QString &frame)
{
    EngineIoPacket packet;
    try {
        packet = EngineIoPacket::decode(frame);
    } catch (const SocketIoError &error) {
        linkFailed(QStringLiteral("parse error"), messageOf(error));
        return;
    }
    // Kept outside the try, so that an error thrown further down is not taken for a malformed
    // frame.
    onEnginePacket(packet);
}

void SocketIoClient::onEnginePacket(const EngineIoPacket &packet)
{
    using Type = EngineIoPacket::Type;
    switch (packet.type) {
    case Type::Open:
        onHandshake(packet.data);
        return;
    case Type::Ping:
        // The server pings, the client answers; each ping proves the link alive.
        m_pingWatchdog.start();
        m_socket->sendTextMessage(EngineIoPacket{Type::Pong, packet.data}.encode());
        return;
    case Type::Close:
        linkFailed(QStringLiteral("transport close"), {});
        return;
    case Type::Message:
        break;
    // Nothing to do: this client sends no pings and uses the websocket from the start. These
    // packets do not restart the watchdog either.
    case Type::Pong:
    case Type::Upgrade:
    case Type::Noop:
        return;
    }
    SocketIoPacket message;
    try {
        // Thrown only to reach the catch below, so a message that comes too early ends the link in
        // the same way as a malformed one.
        if (!m_handshakeDone)
            throw SocketIoError(SocketIoError::Kind::Protocol,
                                QStringLiteral("Socket.IO message before the handshake"));
        message = SocketIoPacket::decode(packet.data);
    } catch (const SocketIoError &error) {
        linkFailed(QStringLiteral("parse error"), messageOf(error));
        return;
    }
    onSocketPacket(message);
}

void SocketIoClient::onHandshake(const QString &data)
{
    EngineIoHandshake handshake;
    try {
        // Accepting a second open packet would send another connect packet over the same link.
        if (m_handshakeDone)
            throw SocketIoError(SocketIoError::Kind::Protocol,
                                QStringLiteral("second Engine.IO handshake"));
        handshake = EngineIoHandshake::fromJson(data);
    } catch (const SocketIoError &error) {
        linkFailed(QStringLiteral("parse error"), messageOf(error));
        return;
    }
    m_handshakeDone = true;
    // With a pingInterval of 25000 ms and a pingTimeout of 20000 ms, the link is given up after
    // 45000 ms without a ping.
    m_pingWatchdog.setInterval(handshake.silenceLimit());
    m_pingWatchdog.start();
    // This only asks to join; the state becomes Connected when the server answers with a Connect
    // packet.
    sendPacket(bare(SocketIoPacket::Type::Connect, m_namespace));
}

void SocketIoClient::onSocketPacket(const SocketIoPacket &packet)
{
    if (packet.nsp != m_namespace)
        return;
    // Connect and ConnectError count only before joining, Event and Disconnect only after, so a
    // repeated Connect does not announce the connection twice.
    const bool joined = m_state == State::Connected;
    using Type = SocketIoPacket::Type;
    switch (packet.type) {
    case Type::Connect:
        if (!joined)
            onJoined();
        return;
    case Type::ConnectError:
        if (!joined)
            onRefused(packet.data.value());
        return;
    case Type::Disconnect:
        if (!joined)
            return;
        // The server left the namespace on purpose: going back would only be refused again.
        dropTransport(true);
        // Done before the signals below: a receiver may reopen the client, and acknowledgements of
        // the new run must not be failed with the old ones.
        failAcks(QStringLiteral("the server left the Socket.IO namespace"));
        setState(State::Disconnected);
        Q_EMIT disconnected(QStringLiteral("io server disconnect"));
        return;
    case Type::Event:
        if (joined) {
            // decode() lets an event through only with a non-empty array that starts with a
            // string, so first() is valid and is the name.
            const QList<OrderedJsonValue> &payload = packet.data.elements();
            Q_EMIT eventReceived(payload.first().value().toString(), payload.mid(1));
        }
        return;
    case Type::Ack:
        // An id that has timed out, or was never given out, finds no entry and is ignored.
        if (packet.id)
            if (const std::shared_ptr<SocketIoAck> ack = m_acks.take(*packet.id))
                ack->resolve(packet.data.value().toArray());
        return;
    // decode() refuses binary packets, so these cases only complete the switch.
    case Type::BinaryEvent:
    case Type::BinaryAck:
        return;
    }
}

void SocketIoClient::onJoined()
{
    m_connectTimer.stop();
    // Reset so that the next loss gets the full number of attempts and the shortest delay again.
    // The old value tells a reconnection (above 0) from a first join.
    const int attempt = std::exchange(m_attempt, 0);
    setState(State::Connected);
    const Guard guard = this->guard();
    if (attempt > 0) {
        Q_EMIT reconnected(attempt);
        // A receiver of reconnected that closed the client must not be told afterwards that it is
        // connected.
        if (!guard.holds())
            return;
    }
    Q_EMIT connected();
}

void SocketIoClient::onRefused(const QJsonValue &error)
{
    // The server's middleware said no; asking again would get the same answer.
    QJsonObject details = error.isObject() ? error.toObject() : QJsonObject();
    // Receivers can count on a text under "message": the string "no" becomes {"message": "no"},
    // and an object without such a text gets the default below and keeps its other keys.
    if (error.isString())
        details.insert(QStringLiteral("message"), error);
    if (!details.value(QStringLiteral("message")).isString())
        details.insert(QStringLiteral("message"), QStringLiteral("connection refused"));
    dropTransport(true);
    m_attempt = 0;
    setState(State::Disconnected);
    // Sent after the state change, because open() does nothing unless the client is Disconnected
    // or Failed; a receiver can therefore reopen it at once.
    Q_EMIT connectError(details);
}

void SocketIoClient::linkFailed(const QString &reason, const QString &message)
{
    const bool wasJoined = m_state == State::Connected;
    // Comes before any signal and cuts the socket's connections to this client, so aborting it
    // cannot lead back into this method.
    dropTransport(false);
    const Guard guard = this->guard();
    if (wasJoined) {
        failAcks(QStringLiteral("the Socket.IO link went down: ") + reason);
        // Set before the signals, so that their receivers can tell from state() whether a retry
        // follows.
        setState(m_options.reconnectionAttempts > 0 ? State::Reconnecting : State::Disconnected);
        if (!message.isEmpty())
            Q_EMIT errorOccurred(message);
        if (guard.holds())
            Q_EMIT disconnected(reason);
    } else {
        // Timeouts and closed transports bring no message of their own, so the reason, such as
        // "ping timeout", stands in for it.
        const QString text = message.isEmpty() ? reason : message;
        Q_EMIT connectError(QJsonObject{{QStringLiteral("message"), text}});
    }
    if (guard.holds())
        scheduleReconnect();
}

void SocketIoClient::scheduleReconnect()
{
    if (m_options.reconnectionAttempts <= 0) {
        setState(State::Disconnected);
        return;
    }
    // m_attempt counts the retries already started. With the default of 8, the first attempt and
    // eight retries must fail before the client ends up here.
    if (m_attempt >= m_options.reconnectionAttempts) {
        m_attempt = 0;
        setState(State::Failed);
        Q_EMIT reconnectFailed();
        return;
    }
    const double random =
        m_options.random ? m_options.random() : QRandomGenerator::global()->generateDouble();
    // With the default options and a random value of 0.5, which adds no variation, the waits are
    // 1000, 2000, 4000 and then 5000 ms each time.
    m_reconnectTimer.start(reconnectionDelay(m_attempt, m_options.reconnectionDelay,
                                             m_options.reconnectionDelayMax,
                                             m_options.randomizationFactor, random));
    // Comes after the timer's start, so that a receiver calling close() from stateChanged stops
    // it; in the other order the timer would start after the close.
    setState(State::Reconnecting);
}

void SocketIoClient::dropTransport(bool graceful)
{
    m_connectTimer.stop();
    m_pingWatchdog.stop();
    m_handshakeDone = false;
    QWebSocket *socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (!graceful) {
        socket->abort();
        // Deleted later and not at once, as this can run inside one of the socket's own signals.
        socket->deleteLater();
        return;
    }
    // The closing socket lives on by itself until the server has answered, so that what was
    // queued last (the namespace's disconnect) still goes out, even when this client goes now.
    socket->setParent(nullptr);
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    // Covers a server that never completes the closing. The socket is the timer's context, so
    // nothing fires if it has been deleted earlier.
    QTimer::singleShot(closeGrace, socket, &QObject::deleteLater);
    socket->close();
}

void SocketIoClient::failAcks(const QString &message)
{
    // Taken out of m_acks first, so a timeout that fires later finds no entry for these ids.
    const QHash<int, std::shared_ptr<SocketIoAck>> pending = std::exchange(m_acks, {});
    for (const std::shared_ptr<SocketIoAck> &ack : pending)
        ack->fail(SocketIoError(SocketIoError::Kind::Disconnected, message));
}

void SocketIoClient::sendPacket(const SocketIoPacket &packet)
{
    // Packets are wrapped twice: joining "/site" is "0/site," in Socket.IO and goes out as
    // "40/site,".
    m_socket->sendTextMessage(
        EngineIoPacket{EngineIoPacket::Type::Message, packet.encode()}.encode());
}

SocketIoClient::Guard SocketIoClient::guard()
{
    return {this, m_run};
}

bool SocketIoClient::Guard::holds() const
{
    // The pointer turns null when the client is deleted and is tested first, so m_run is read only
    // from a living object.
    return client && client->m_run == run;
}

void SocketIoClient::setState(State state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so receivers that call state() or open() see the new value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace tavrik
