#pragma once

#include "core/json/ordered_json_value.h"
#include "core/socketio/socket_io_options.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWebSocket;

namespace tavrik {

class SocketIoAck;
struct EngineIoPacket;
struct SocketIoPacket;

// A Socket.IO (protocol 5 over Engine.IO 4) client for one namespace, over the websocket transport
// only. The address's path is the namespace ("https://host/site" joins "/site"); the connection
// itself goes to the standard "/socket.io/" path of the same host and port.
//
// Nothing happens until open(). A link that is lost, or an attempt that fails, is retried after a
// growing delay, up to the configured number of attempts; then the client is Failed. A namespace
// the server refuses, a disconnect by the server and close() leave it Disconnected without
// retrying. open() may be called again from Disconnected or Failed.
//
// Signals, in the terms of the usual Socket.IO clients:
//   connected             the namespace was joined (also after a reconnection)
//   disconnected(reason)  a joined namespace was left: "io server disconnect",
//                         "io client disconnect", "ping timeout", "transport close",
//                         "transport error" or "parse error"
//   connectError(error)   an attempt failed before the namespace was joined; error["message"] is
//                         always a text, error["data"] holds the server's data if it sent any
//   errorOccurred(text)   a joined link broke on a transport or protocol error (disconnected
//                         follows)
//   reconnectAttempt(n)   attempt n (from 1) starts; reconnected(n) when it joined the namespace
//   reconnectFailed       the attempts are used up
// Receivers may close or reopen the client from any of these; one that wants it gone uses
// deleteLater(), as the signal may come from inside its websocket's own.
//
// Events the server sends asking for an acknowledgement are delivered; no acknowledgement is sent.
class SocketIoClient : public QObject
{
    Q_OBJECT

public:
    enum class State { Disconnected, Connecting, Connected, Reconnecting, Failed };
    Q_ENUM(State)

    // Throws std::invalid_argument unless the address is http, https, ws or wss with a host.
    explicit SocketIoClient(const QUrl &address, SocketIoOptions options = {},
                            QObject *parent = nullptr);
    ~SocketIoClient() override;

    QString socketNamespace() const { return m_namespace; }
    QUrl engineUrl() const { return m_engineUrl; }
    State state() const { return m_state; }

    void open();
    // Leaves the namespace (telling the server when joined), stops reconnecting and fails the
    // acknowledgements still awaited.
    void close();

    // Throws SocketIoError (NotConnected) unless the namespace is joined, and
    // std::invalid_argument for a name the protocol reserves ("connect", "disconnect", ...).
    void emitEvent(const QString &event, const QJsonArray &args = {});
    // The server's acknowledgement arguments. Fails with SocketIoError: NotConnected, Disconnected
    // when the link goes before the answer, AckTimeout after the options' ackTimeout.
    QCoro::Task<QJsonArray> emitWithAck(QString event, QJsonArray args = {});

    // Calls the handler with the arguments of every event of that name, until the context goes.
    QMetaObject::Connection on(const QString &event, const QObject *context,
                               std::function<void(const QJsonArray &)> handler);

Q_SIGNALS:
    void stateChanged(tavrik::SocketIoClient::State state);
    void connected();
    void disconnected(const QString &reason);
    void connectError(const QJsonObject &error);
    void errorOccurred(const QString &message);
    void reconnectAttempt(int attempt);
    void reconnected(int attempt);
    void reconnectFailed();
    // The arguments with their objects' keys in the order the server wrote them.
    void eventReceived(const QString &event, const QList<tavrik::OrderedJsonValue> &args);

private:
    // Taken before a signal whose receivers may close, reopen or delete the client: afterwards,
    // holds() says whether carrying on is still this client's business.
    struct Guard
    {
        QPointer<SocketIoClient> client;
        quint64 run;
        bool holds() const;
    };
    Guard guard();

    void startAttempt();
    void onFrame(const QString &frame);
    void onEnginePacket(const EngineIoPacket &packet);
    void onHandshake(const QString &data);
    void onSocketPacket(const SocketIoPacket &packet);
    void onJoined();
    void onRefused(const QJsonValue &error);
    void onAck(const SocketIoPacket &packet);
    void linkFailed(const QString &reason, const QString &message);
    void scheduleReconnect();
    void dropTransport(bool graceful);
    void failAcks(const QString &message);
    SocketIoPacket outgoingEvent(const QString &event, const QJsonArray &args,
                                 std::optional<int> id) const;
    void sendPacket(const SocketIoPacket &packet);
    std::shared_ptr<SocketIoAck> registerAck(const QString &event, const QJsonArray &args);
    void setState(State state);

    const SocketIoOptions m_options;
    QString m_namespace;
    QUrl m_engineUrl;
    State m_state = State::Disconnected;
    QWebSocket *m_socket = nullptr;
    bool m_handshakeDone = false;
    // Bumped by open() and close(), so code that carries on after a signal notices it was
    // overtaken.
    quint64 m_run = 0;
    int m_attempt = 0;
    QTimer m_connectTimer;
    QTimer m_pingWatchdog;
    QTimer m_reconnectTimer;
    int m_nextAckId = 0;
    QHash<int, std::shared_ptr<SocketIoAck>> m_acks;
};

} // namespace tavrik
