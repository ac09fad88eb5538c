#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace tavrik::test {

// The real npm socket.io 4 server of tests/peers/socketio_server.js, run by node on a free
// loopback port for as long as this object lives. Commands go over its stdin, and every line it
// prints is kept, so tests can wait for what the server saw ("connection /s1", "disconnect /s1
// client namespace disconnect"). Needs `npm ci` in tests/peers (scripts/test runs it).
class SocketIoPeer
{
public:
    struct Settings
    {
        int pingIntervalMs = 25000;
        int pingTimeoutMs = 20000;
    };

    // Throws std::runtime_error when node or the packages are missing or the server does not start.
    explicit SocketIoPeer(Settings settings);
    SocketIoPeer()
        : SocketIoPeer(Settings{})
    {
    }
    ~SocketIoPeer();

    SocketIoPeer(const SocketIoPeer &) = delete;
    SocketIoPeer &operator=(const SocketIoPeer &) = delete;

    quint16 port() const { return m_port; }
    // http://127.0.0.1:<port><path>; the path is the Socket.IO namespace.
    QUrl url(const QString &path = {}) const;

    // Emits an event to every client of the namespace.
    void emitEvent(const QString &nsp, const QString &event, const QJsonArray &args = {});
    // The request headers of the namespace's latest connection handshake (names in lower case).
    QJsonObject handshakeHeaders(const QString &nsp);
    // Writes a Socket.IO packet as it stands ("2/other,[\"news\"]") on the connection of every
    // client of the namespace: what the server itself would never send there.
    void writeRaw(const QString &nsp, const QString &packet);
    // Makes the server leave the namespace with each of its clients.
    void disconnectClients(const QString &nsp);
    // Blocks the server for that long: no pings, no answers meanwhile. Returns once it has begun.
    void stallFor(int ms);
    void stop();
    void start();
    void restart();
    // Cuts every client's connection while the server goes on listening, so a reconnection
    // gets through whenever it comes.
    void dropConnections();

    // Waits (running the event loop) for a printed line not yet consumed by an earlier wait;
    // that line and those before it are consumed.
    // The default limit only bounds a line that never comes: a loaded machine is slow to print.
    bool waitForLine(const QString &line, int timeoutMs = 20000);
    bool waitForLine(const std::function<bool(const QString &)> &matches, int timeoutMs = 20000);
    // Every line printed so far.
    QStringList lines() const { return m_lines; }

private:
    void send(const QJsonObject &command);
    void expectLine(const QString &line);
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    QStringList m_lines;
    qsizetype m_consumed = 0;
    quint16 m_port = 0;
};

} // namespace tavrik::test
