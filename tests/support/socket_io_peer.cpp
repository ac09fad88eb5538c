/*
 * Runs a node server as a child process and drives it by a line protocol: a command goes to its
 * stdin as JSON, and its answer is a line it prints. readLines turns the output into m_lines, and
 * the waits search that list from m_consumed on. Most commands end in expectLine, so they return
 * after the server has acknowledged them, or throw. Output is picked up while the event loop runs,
 * which the waits see to, so the object belongs in a thread with a running QCoreApplication.
 */
#include "support/socket_io_peer.h"
#include "test_paths.h"

#include "support/wait_for.h"

#include <QDir>
#include <QJsonDocument>
#include <QStandardPaths>

#include <stdexcept>

namespace tavrik::test {

namespace {

const QString peersDir = QStringLiteral(TAVRIK_TEST_PEERS_DIR);

// When this throws out of the constructor, ~SocketIoPeer does not run; a node already started is
// then killed by QProcess's own destructor.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

SocketIoPeer::SocketIoPeer(Settings settings)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        fail(QStringLiteral("node is not installed"));
    if (!QDir(peersDir).exists(QStringLiteral("node_modules/socket.io")))
        fail(QStringLiteral("socket.io is not installed: run `npm ci` in ") + peersDir);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
    // The script is started by its bare name, which node resolves against this folder.
    m_process.setWorkingDirectory(peersDir);
    // The server's error output goes to the test's own stderr and never mixes with the lines that
    // are matched.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(node,
                    {QStringLiteral("socketio_server.js"), QStringLiteral("--ping-interval"),
                     QString::number(settings.pingIntervalMs), QStringLiteral("--ping-timeout"),
                     QString::number(settings.pingTimeoutMs)});
    const auto listening = [](const QString &line) {
        return line.startsWith(QLatin1String("listening "));
    };
    // Ready the moment it prints its port. Node and socket.io take a second or so to load, and
    // many times that while a parallel test run keeps every core busy, so the limits are far
    // beyond that: they only bound a server that will never come.
    if (!m_process.waitForStarted(30000))
        fail(QStringLiteral("node did not start: ") + m_process.errorString());
    if (!waitForLine(listening, 60000))
        fail(QStringLiteral("the socket.io test server did not start; it printed: ") +
             m_lines.join(QStringLiteral(" | ")));
    // The wait left m_consumed just past its match, so the line before it is the one: "listening
    // 40123" gives 40123.
    m_port = static_cast<quint16>(m_lines.at(m_consumed - 1).section(QLatin1Char(' '), 1).toUInt());
}

SocketIoPeer::~SocketIoPeer()
{
    // Closing stdin ends the server; killing is only the fallback.
    m_process.closeWriteChannel();
    // Also false when the process has already ended; kill then does nothing.
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

QUrl SocketIoPeer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void SocketIoPeer::emitEvent(const QString &nsp, const QString &event, const QJsonArray &args)
{
    send({{QStringLiteral("cmd"), QStringLiteral("emit")},
          {QStringLiteral("nsp"), nsp},
          {QStringLiteral("event"), event},
          {QStringLiteral("args"), args}});
    expectLine(QStringLiteral("emitted"));
}

QJsonObject SocketIoPeer::handshakeHeaders(const QString &nsp)
{
    send({{QStringLiteral("cmd"), QStringLiteral("headers")}, {QStringLiteral("nsp"), nsp}});
    const auto isHeaders = [](const QString &line) {
        return line.startsWith(QLatin1String("headers "));
    };
    if (!waitForLine(isHeaders))
        fail(QStringLiteral("the socket.io test server did not tell the headers"));
    const QString line = m_lines.at(m_consumed - 1);
    // 8 is the length of "headers "; the rest is JSON, and text that does not parse gives an empty
    // object.
    return QJsonDocument::fromJson(line.mid(8).toUtf8()).object();
}

void SocketIoPeer::writeRaw(const QString &nsp, const QString &packet)
{
    send({{QStringLiteral("cmd"), QStringLiteral("raw")},
          {QStringLiteral("nsp"), nsp},
          {QStringLiteral("packet"), packet}});
    expectLine(QStringLiteral("written"));
}

void SocketIoPeer::disconnectClients(const QString &nsp)
{
    send({{QStringLiteral("cmd"), QStringLiteral("disconnect")}, {QStringLiteral("nsp"), nsp}});
    expectLine(QStringLiteral("disconnected"));
}

void SocketIoPeer::stallFor(int ms)
{
    send({{QStringLiteral("cmd"), QStringLiteral("stall")}, {QStringLiteral("ms"), ms}});
    expectLine(QStringLiteral("stalling"));
}

void SocketIoPeer::stop()
{
    send({{QStringLiteral("cmd"), QStringLiteral("stop")}});
    expectLine(QStringLiteral("stopped"));
}

void SocketIoPeer::start()
{
    send({{QStringLiteral("cmd"), QStringLiteral("start")}});
    // The answer must name the port of the first start, so addresses from url() stay valid.
    expectLine(QStringLiteral("listening %1").arg(m_port));
}

void SocketIoPeer::restart()
{
    send({{QStringLiteral("cmd"), QStringLiteral("restart")}});
    expectLine(QStringLiteral("listening %1").arg(m_port));
}

void SocketIoPeer::dropConnections()
{
    send({{QStringLiteral("cmd"), QStringLiteral("drop")}});
    expectLine(QStringLiteral("dropped"));
}

bool SocketIoPeer::waitForLine(const QString &line, int timeoutMs)
{
    return waitForLine([&line](const QString &printed) { return printed == line; }, timeoutMs);
}

bool SocketIoPeer::waitForLine(const std::function<bool(const QString &)> &matches, int timeoutMs)
{
    return waitUntil(
        [&] {
            for (qsizetype i = m_consumed; i < m_lines.size(); ++i) {
                if (matches(m_lines.at(i))) {
                    m_consumed = i + 1;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
}

void SocketIoPeer::send(const QJsonObject &command)
{
    // The newline ends the command, so the JSON must be compact: the indented form would spread
    // over several lines.
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
}

// The acknowledgement also consumes what was printed before it: wait for a "connection /s1" line
// before sending the next command, or it is passed over.
void SocketIoPeer::expectLine(const QString &line)
{
    if (!waitForLine(line))
        fail(QStringLiteral("the socket.io test server did not answer \"%1\"").arg(line));
}

void SocketIoPeer::readLines()
{
    // A chunk can end inside a line or a UTF-8 character, so only whole lines are decoded: "emit"
    // then "ted\nlis" adds "emitted" and keeps "lis" for the next read.
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_lines.append(QString::fromUtf8(m_pending.left(end)).trimmed());
        m_pending.remove(0, end + 1);
    }
}

} // namespace tavrik::test
