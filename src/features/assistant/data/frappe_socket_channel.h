#pragma once

#include "core/auth/auth_credentials.h"
#include "core/socketio/socket_io_options.h"
#include "core/time/clock_provider.h"
#include "features/assistant/data/assistant_channel.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace tavrik {

class SocketIoClient;

// How an assistant channel connects; the durations are settings so that tests can shorten them.
struct AssistantChannelOptions
{
    // How long events() waits for the first connection.
    std::chrono::milliseconds connectWait{10000};
    // The socket's settings; the channel sets the headers and at most 8 reconnection attempts.
    SocketIoOptions socket;
    // The time of day in the trace lines.
    Clock clock = [] { return QDateTime::currentDateTime(); };
    // Where the channel of a server address and a site connects, when not by the standard rule
    // (FrappeSocketChannel::endpointFor): tests point it at their own Socket.IO server.
    std::function<QUrl(const QString &serverUrl, const QString &site)> endpoint;
};

// The assistant channel over Socket.IO to the signed-in site: its namespace is the site, the
// handshake carries the session's credentials, and the event named by the server brings the
// reply objects. Creating it opens nothing: the socket opens at the first events() call and stays
// open across turns until the channel is disposed. Every change of the connection is traced to
// the debug output as "[HH:MM:SS] socket.<name>", never with the handshake's headers (they carry
// the credentials).
class FrappeSocketChannel : public QObject, public AssistantChannel
{
    Q_OBJECT

public:
    static constexpr int reconnectionAttempts = 8;

    // https keeps the server's host and port; anything else goes to port 9000. The path is the
    // site, which Socket.IO takes for the namespace.
    static QUrl endpointFor(const QString &serverUrl, const QString &site);
    // Scheme, host and port of the address, without a trailing slash.
    static QString originOf(const QUrl &endpoint);

    // Deleted through the event loop, since the last owner may let go from inside a signal.
    static std::shared_ptr<FrappeSocketChannel> create(QUrl endpoint, QString site,
                                                       AuthCredentials credentials, QString event,
                                                       AssistantChannelOptions options = {});
    ~FrappeSocketChannel() override;

    const QUrl &endpoint() const { return m_endpoint; }
    // Cookie or Authorization by the kind of credentials, then the site name and the origin.
    QList<std::pair<QByteArray, QByteArray>> handshakeHeaders() const;
    bool isDisposed() const { return m_disposed; }

    QCoro::Task<std::shared_ptr<ChannelEventStream>> events() override;
    std::shared_ptr<ChannelEventStream> openEvents() override;
    QCoro::Task<> dispose() override;

    // "[14:05:09] socket.disconnect reason=transport close"
    static QString traceLine(const QTime &time, const QString &name, const QString &detail = {});
    // The value's `message` when it is an object with one, else the whole value; at most 120
    // characters, a longer text cut and followed by "…".
    static QString summarise(const QJsonValue &value);

Q_SIGNALS:
    // The connection states in the order the socket reports them.
    void statusChanged(tavrik::ChannelStatus status);
    // The status stream has ended: the channel was disposed.
    void statusClosed();
    // Internal: the first connection was made (true), or the wait for it ended without (false).
    void connectWaitEnded(bool connected);

private:
    FrappeSocketChannel(QUrl endpoint, QString site, AuthCredentials credentials, QString event,
                        AssistantChannelOptions options);

    void openSocket();
    void endConnectWait(bool connected);
    void onEvent(const QString &event, const QList<OrderedJsonValue> &args);
    void note(const QString &name, const QString &detail = {}) const;
    void setStatus(ChannelStatus status);

    const QUrl m_endpoint;
    const QString m_site;
    const AuthCredentials m_credentials;
    const QString m_event;
    const AssistantChannelOptions m_options;
    QPointer<SocketIoClient> m_socket;
    std::shared_ptr<ChannelEventStream> m_events;
    QTimer m_connectWait;
    bool m_everConnected = false;
    bool m_connectWaitOver = false; // the first connection was made, or the wait for it ended
    bool m_disposed = false;
};

} // namespace tavrik
