#include "app/instance_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

namespace tavrik {

namespace {

// A message is one line: "open " and the location, or "raise". More than this is not a location.
constexpr qsizetype maxMessageBytes = 8192;

QByteArray messageFor(const std::optional<QString> &location)
{
    if (!location)
        return QByteArrayLiteral("raise\n");
    return "open " + location->toUtf8() + '\n';
}

} // namespace

InstanceChannel::InstanceChannel(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::nameForUser()
{
    // The user's name alone could collide across machines that share a temporary folder; the
    // home folder makes it the user's own. Hashed, so the name stays short and plain.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    const QByteArray key = (user + QLatin1Char('\n') + QDir::homePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("tavrik-zivi-") + QString::fromLatin1(hash.left(24));
}

bool InstanceChannel::handOver(const std::optional<QString> &location,
                               std::chrono::milliseconds wait) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(int(wait.count())))
        return false;
    socket.write(messageFor(location));
    if (!socket.waitForBytesWritten(int(wait.count())))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(int(wait.count()));
    return true;
}

bool InstanceChannel::listen()
{
    if (m_server)
        return true;
    auto *server = new QLocalServer(this);
    // Only this user may hand locations to the window.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // A copy that ended without closing its socket leaves the name taken; handOver() found
        // nobody answering on it, so it is stale.
        QLocalServer::removeServer(m_name);
        if (!server->listen(m_name)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    return true;
}

void InstanceChannel::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QLocalSocket> guard(socket);
        auto readLine = [this, guard] {
            if (!guard)
                return;
            if (!guard->canReadLine()) {
                if (guard->bytesAvailable() > maxMessageBytes)
                    guard->abort();
                return;
            }
            const QByteArray line = guard->readLine(maxMessageBytes).trimmed();
            guard->disconnect(this);
            guard->abort();
            if (line == "raise")
                Q_EMIT activationRequested(std::nullopt);
            else if (line.startsWith("open "))
                Q_EMIT activationRequested(QString::fromUtf8(line.mid(5)));
        };
        connect(socket, &QLocalSocket::readyRead, this, readLine);
        readLine();
    }
}

} // namespace tavrik
