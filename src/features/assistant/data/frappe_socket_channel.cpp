/*
 * Runs one Socket.IO connection and turns its signals into reply events, status changes and trace
 * lines. The first events() or openEvents() call creates the stream, starts the wait timer and
 * opens the socket; later calls share that stream. The wait ends once by connection or timeout,
 * and events() callers are resumed through connectWaitEnded. A timeout fails the waiting call but
 * leaves the socket trying. dispose() is final: it drops the socket, releases waiting callers and
 * ends the stream, and asking for events afterwards throws.
 */
#include "features/assistant/data/frappe_socket_channel.h"

#include "core/json/ordered_json.h"

#include "core/socketio/socket_io_client.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace tavrik {

namespace {

constexpr qsizetype summaryLength = 120;

// A trace line shows a text as it is and any other value as its JSON text.
QString traceText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString::fromUtf8(jsonText(value));
}

} // namespace

QUrl FrappeSocketChannel::endpointFor(const QString &serverUrl, const QString &site)
{
    QUrl url(serverUrl);
    if (url.scheme() != QLatin1String("https"))
        url.setPort(9000);
    url.setPath(QLatin1Char('/') + site);
    return url;
}

QString FrappeSocketChannel::originOf(const QUrl &endpoint)
{
    return endpoint.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery |
                             QUrl::RemoveFragment);
}

std::shared_ptr<FrappeSocketChannel> FrappeSocketChannel::create(QUrl endpoint, QString site,
                                                                 AuthCredentials credentials,
                                                                 QString event,
                                                                 AssistantChannelOptions options)
{
    return std::shared_ptr<FrappeSocketChannel>(
        new FrappeSocketChannel(std::move(endpoint), std::move(site), std::move(credentials),
                                std::move(event), std::move(options)),
        [](FrappeSocketChannel *channel) { channel->deleteLater(); });
}

FrappeSocketChannel::FrappeSocketChannel(QUrl endpoint, QString site, AuthCredentials credentials,
                                         QString event, AssistantChannelOptions options)
    : m_endpoint(std::move(endpoint))
    , m_site(std::move(site))
    , m_credentials(std::move(credentials))
    , m_event(std::move(event))
    , m_options(std::move(options))
{
    m_connectWait.setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, half a second on a wait of 10000 ms.
    m_connectWait.setTimerType(Qt::PreciseTimer);
    connect(&m_connectWait, &QTimer::timeout, this, [this] { endConnectWait(false); });
}

FrappeSocketChannel::~FrappeSocketChannel() = default;

QList<std::pair<QByteArray, QByteArray>> FrappeSocketChannel::handshakeHeaders() const
{
    const auto credential = m_credentials.header();
    return {{credential.first, credential.second},
            {"X-Frappe-Site-Name", m_site.toUtf8()},
            {"Origin", originOf(m_endpoint).toUtf8()}};
}

QCoro::Task<std::shared_ptr<ChannelEventStream>> FrappeSocketChannel::events()
{
    if (m_disposed)
        throw std::runtime_error("The assistant channel is closed.");
    // Decided before the signal is awaited: a signal subscription never awaited stays behind.
    if (m_events && !m_events->isClosed() && m_connectWaitOver)
        co_return std::shared_ptr(m_events); // a copy: QCoro's co_return moves from lvalues
    // Subscribe to the one-time signal before anything can send it.
    auto connectedSignal = qCoro(this, &FrappeSocketChannel::connectWaitEnded);
    // When a wait is already running this hands back the existing stream without restarting the
    // timer, so a second caller gets just the time that is left and both are resumed by the same
    // signal.
    const std::shared_ptr<ChannelEventStream> events = openEvents();
    const bool connected = co_await std::move(connectedSignal);
    if (!connected) {
        // The socket goes on trying; later calls get the same stream at once.
        throw std::runtime_error(m_disposed
                                     ? "The assistant channel was closed before it connected."
                                     : "The assistant channel did not connect within " +
                                           std::to_string(m_options.connectWait.count()) + " ms.");
    }
    co_return events;
}

std::shared_ptr<ChannelEventStream> FrappeSocketChannel::openEvents()
{
    if (m_disposed)
        throw std::runtime_error("The assistant channel is closed.");
    if (m_events && !m_events->isClosed())
        return m_events;
    m_events = ChannelEventStream::create();
    m_connectWaitOver = false;
    m_connectWait.start(m_options.connectWait);
    // Comes last, so that the stream and the running timer exist before the socket can report
    // anything.
    openSocket();
    return m_events;
}

void FrappeSocketChannel::openSocket()
{
    SocketIoOptions options = m_options.socket;
    options.extraHeaders = handshakeHeaders();
    options.reconnectionAttempts = reconnectionAttempts;
    // The channel is the parent, so a socket still present when the channel is destroyed goes with
    // it.
    m_socket = new SocketIoClient(m_endpoint, std::move(options), this);
    SocketIoClient *socket = m_socket;
    connect(socket, &SocketIoClient::eventReceived, this, &FrappeSocketChannel::onEvent);
    connect(socket, &SocketIoClient::connected, this, [this] {
        note(QStringLiteral("connected"));
        setStatus(ChannelStatus::connected);
        // Reconnections skip this, since the flag is never reset. A first connection that comes
        // after the timeout still passes through; the wait is then ended a second time, which
        // changes nothing for callers that have already failed.
        if (!m_everConnected) {
            m_everConnected = true;
            endConnectWait(true);
        }
    });
    connect(socket, &SocketIoClient::disconnected, this, [this](const QString &reason) {
        note(QStringLiteral("disconnect"), QStringLiteral("reason=") + reason);
        setStatus(ChannelStatus::disconnected);
    });
    connect(socket, &SocketIoClient::reconnectAttempt, this, [this](int attempt) {
        note(QStringLiteral("reconnect_attempt"), QStringLiteral("attempt=%1").arg(attempt));
        setStatus(ChannelStatus::reconnecting);
    });
    connect(socket, &SocketIoClient::reconnected, this, [this](int attempt) {
        note(QStringLiteral("reconnect"), QStringLiteral("attempt=%1").arg(attempt));
        setStatus(ChannelStatus::connected);
    });
    connect(socket, &SocketIoClient::reconnectFailed, this, [this] {
        note(QStringLiteral("reconnect_failed"));
        setStatus(ChannelStatus::failed);
    });
    connect(socket, &SocketIoClient::connectError, this, [this](const QJsonObject &error) {
        note(QStringLiteral("connect_error"), summarise(error));
        setStatus(ChannelStatus::reconnecting);
    });
    connect(socket, &SocketIoClient::errorOccurred, this, [this](const QString &error) {
        note(QStringLiteral("error"), summarise(error));
        // The error goes to the stream's subscribers and leaves both the stream and the reported
        // status as they are.
        if (m_events)
            m_events->addError(ChannelError(error));
    });
    socket->open();
}

void FrappeSocketChannel::endConnectWait(bool connected)
{
    m_connectWait.stop();
    // Set before the signal, so that code resumed by it and asking for events() again gets the
    // stream at once instead of waiting for a signal that may not come.
    m_connectWaitOver = true;
    Q_EMIT connectWaitEnded(connected);
}

void FrappeSocketChannel::onEvent(const QString &event, const QList<OrderedJsonValue> &args)
{
    // Other events on the same socket are ignored, as is one whose first argument is missing or
    // not an object; arguments after the first are not read.
    if (event != m_event || !m_events || args.isEmpty() || !args.first().isObject())
        return;
    m_events->add(args.first());
}

QCoro::Task<> FrappeSocketChannel::dispose()
{
    if (m_disposed)
        co_return;
    // Set before anything is torn down: from here setStatus() emits nothing, openEvents() throws,
    // and a caller still waiting in events() fails with the message about closing rather than the
    // one about the timeout.
    m_disposed = true;
    if (m_socket) {
        SocketIoClient *socket = m_socket;
        m_socket = nullptr;
        // The connections are cut after close(), so what it reports meanwhile is still traced.
        // Deletion is deferred because dispose() may be running inside one of the socket's own
        // signals.
        socket->close();
        socket->disconnect(this);
        socket->deleteLater();
    }
    // Releases callers waiting in events(); without this, stopping the timer would leave them
    // suspended.
    endConnectWait(false);
    if (m_events) {
        // Taken out of the member first, so a subscriber reacting to the end finds no stream here,
        // while the local pointer keeps the object alive during close().
        const std::shared_ptr<ChannelEventStream> events = std::exchange(m_events, nullptr);
        events->close();
    }
    Q_EMIT statusClosed();
    disconnect(this, &FrappeSocketChannel::statusChanged, nullptr, nullptr);
}

QString FrappeSocketChannel::traceLine(const QTime &time, const QString &name,
                                       const QString &detail)
{
    QString line = QLatin1Char('[') + time.toString(QStringLiteral("HH:mm:ss")) +
                   QStringLiteral("] socket.") + name;
    if (!detail.isEmpty())
        line += QLatin1Char(' ') + detail;
    return line;
}

QString FrappeSocketChannel::summarise(const QJsonValue &value)
{
    // A value that is not an object converts to an empty one, so the lookup is harmless.
    // {"message":"timeout"} gives timeout, whereas {"message":null} is shown whole as JSON.
    const QJsonValue message = value.toObject().value(QLatin1String("message"));
    const QString text = value.isObject() && !message.isUndefined() && !message.isNull()
                             ? traceText(message)
                             : traceText(value);
    // Sizes are in UTF-16 units: 120 pass unchanged, 121 are cut to 120 plus the ellipsis.
    if (text.size() <= summaryLength)
        return text;
    return text.left(summaryLength) + QStringLiteral("…");
}

void FrappeSocketChannel::note(const QString &name, const QString &detail) const
{
    qDebug().noquote() << traceLine(m_options.clock().time(), name, detail);
}

void FrappeSocketChannel::setStatus(ChannelStatus status)
{
    if (!m_disposed)
        Q_EMIT statusChanged(status);
}

} // namespace tavrik
