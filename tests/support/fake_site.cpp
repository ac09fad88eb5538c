/*
 * Serves HTTP/1.1 over plain TCP or TLS to clients that share its event loop. Each accepted socket
 * gets an entry in m_connections; arriving bytes go to readFrom, which cuts whole requests out of
 * the entry's buffer, records them, picks a reply through dispatch and writes it with respond. A
 * reply may instead leave the connection waiting or half answered, and the entry keeps that state
 * until the test calls the method that resolves it. The test has to keep the event loop turning,
 * or nothing is read or answered.
 */
#include "support/fake_site.h"
#include "test_paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <utility>

namespace tavrik::test {

namespace {

constexpr qint64 readSliceBytes = 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 417:
        return "Expectation Failed";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        // A status without a phrase of its own still gets a word, so the status line keeps its
        // three parts.
        return "Status";
    }
}

QString decodeComponent(QByteArray bytes, bool plusIsSpace)
{
    // Must come before percent-decoding, so that an encoded plus survives: "a+b%2Bc" becomes "a
    // b+c".
    if (plusIsSpace)
        bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QByteArray compactJson(const QJsonValue &value)
{
    // QJsonDocument takes only an array or an object, so the value is wrapped in an array and the
    // outer brackets are cut off again: the string x becomes ["x"], then "x" with its quotes. This
    // lets any JSON value serve as a body.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

bool pathMatches(const QString &route, const RecordedRequest &request)
{
    if (route.endsWith(QLatin1Char('*'))) {
        const QString prefix = route.chopped(1);
        return request.path.startsWith(prefix) ||
               QString::fromLatin1(request.rawPath).startsWith(prefix);
    }
    return route == request.path || route == QString::fromLatin1(request.rawPath);
}

QByteArray readTlsFile(const char *name)
{
    QFile file(QStringLiteral(TAVRIK_TEST_TLS_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fake site: cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

// The server side of the test certificate; the first call also makes every later request of
// this process trust it, as clients trust a real site's certificate.
QSslConfiguration serverTlsConfiguration(bool trusted)
{
    // The statics are set up once per process, in this order; madeTrusted comes after the
    // certificate because it reads it.
    static const QSslCertificate certificate(readTlsFile("fake_site.crt"), QSsl::Pem);
    static const QSslKey key(readTlsFile("fake_site.key"), QSsl::Ec, QSsl::Pem);
    static const QSslCertificate untrustedCertificate(readTlsFile("untrusted_site.crt"), QSsl::Pem);
    static const QSslKey untrustedKey(readTlsFile("untrusted_site.key"), QSsl::Ec, QSsl::Pem);
    static const bool madeTrusted = [] {
        QSslConfiguration client = QSslConfiguration::defaultConfiguration();
        // Only this certificate joins the default configuration. The untrusted one is left out on
        // purpose, so a client that verifies against the defaults rejects it.
        client.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(client);
        return true;
    }();
    Q_UNUSED(madeTrusted);
    if (certificate.isNull() || key.isNull() || untrustedCertificate.isNull() ||
        untrustedKey.isNull())
        qFatal("fake site: a test certificate or key does not load");
    QSslConfiguration server = QSslConfiguration::defaultConfiguration();
    if (!trusted) {
        server.setLocalCertificate(untrustedCertificate);
        server.setPrivateKey(untrustedKey);
        // On the server side this concerns the client's certificate: none is asked for. Clients
        // still verify the server as usual.
        server.setPeerVerifyMode(QSslSocket::VerifyNone);
        return server;
    }
    server.setLocalCertificate(certificate);
    server.setPrivateKey(key);
    server.setPeerVerifyMode(QSslSocket::VerifyNone);
    return server;
}

} // namespace

std::optional<QByteArray> RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<QString> RecordedRequest::queryValue(const QString &name) const
{
    // The first of several equal names wins. A name sent without a value gives an empty string,
    // while an absent one gives nullopt.
    for (const auto &[key, value] : query) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

QJsonObject RecordedRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

FakeReply FakeReply::message(const QJsonValue &message)
{
    return json(QJsonObject{{QStringLiteral("message"), message}});
}

FakeReply FakeReply::data(const QJsonValue &data)
{
    return json(QJsonObject{{QStringLiteral("data"), data}});
}

FakeReply FakeReply::json(const QJsonValue &body, int status)
{
    return raw(status, compactJson(body), "application/json");
}

FakeReply FakeReply::raw(int status, QByteArray body, QByteArray contentType)
{
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    // An empty content type leaves the header out altogether.
    if (!contentType.isEmpty())
        reply.headers.append({"Content-Type", std::move(contentType)});
    return reply;
}

FakeReply FakeReply::failure(int status, const QString &excType, const QStringList &messages)
{
    QJsonObject body{{QStringLiteral("exc_type"), excType}};
    // With the type "ValidationError" and the first message "Bad date" this reads
    // "frappe.exceptions.ValidationError: Bad date"; without messages the colon is left out as
    // well.
    body.insert(QStringLiteral("exception"),
                QStringLiteral("frappe.exceptions.") + excType +
                    (messages.isEmpty() ? QString() : QStringLiteral(": ") + messages.first()));
    if (!messages.isEmpty()) {
        QJsonArray encoded;
        for (const QString &message : messages) {
            const QJsonObject entry{{QStringLiteral("message"), message},
                                    {QStringLiteral("title"), QStringLiteral("Message")},
                                    {QStringLiteral("indicator"), QStringLiteral("red")},
                                    {QStringLiteral("raise_exception"), 1}};
            // Each entry goes in as a string, not as an object, so a reader has to parse the list
            // and then every string in it.
            encoded.append(QString::fromUtf8(compactJson(entry)));
        }
        body.insert(QStringLiteral("_server_messages"), QString::fromUtf8(compactJson(encoded)));
    }
    return json(body, status);
}

FakeReply FakeReply::stall()
{
    FakeReply reply;
    reply.action = Action::Stall;
    return reply;
}

FakeReply FakeReply::drop()
{
    FakeReply reply;
    reply.action = Action::Drop;
    return reply;
}

FakeReply FakeReply::partial(FakeReply reply, qsizetype sentBytes)
{
    reply.action = Action::Partial;
    reply.sentBytes = sentBytes;
    return reply;
}

FakeReply FakeReply::withHeader(const QByteArray &name, const QByteArray &value) const
{
    FakeReply copy = *this;
    // Appends without replacing: adding a "Content-Type" to a reply that has one sends both.
    copy.headers.append({name, value});
    return copy;
}

FakeReply FakeReply::withMember(const QString &name, const QJsonValue &value) const
{
    FakeReply copy = *this;
    // A body that is not a JSON object reads as an empty one, so the result then holds just the
    // new member. The length needs no care here, because respond computes it when it writes.
    QJsonObject object = QJsonDocument::fromJson(body).object();
    object.insert(name, value);
    copy.body = compactJson(object);
    return copy;
}

FakeSite::FakeSite(QObject *parent)
    : FakeSite(Transport::Http, parent)
{
}

FakeSite::FakeSite(Transport transport, QObject *parent)
    : QObject(parent)
    , m_transport(transport)
{
    if (transport != Transport::Http) {
        auto *server = new QSslServer(this);
        server->setSslConfiguration(serverTlsConfiguration(transport == Transport::Https));
        // A TLS connection is handed over once its handshake is done.
        connect(server, &QTcpServer::pendingConnectionAvailable, this, &FakeSite::accept);
        m_server = server;
    } else {
        m_server = new QTcpServer(this);
        // Without TLS there is no handshake to wait for, so the connection is taken as soon as it
        // arrives.
        connect(m_server, &QTcpServer::newConnection, this, &FakeSite::accept);
    }
    // Port 0 lets the system pick a free port, so several sites can run side by side.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("fake site: cannot listen on 127.0.0.1");
    // Remembered here because a closed server no longer reports its port, and url() and restart()
    // still need it.
    m_port = m_server->serverPort();
}

FakeSite::~FakeSite()
{
    for (QTcpSocket *socket : m_connections.keys()) {
        // abort() emits disconnected, whose handler changes m_connections; cutting the signals
        // first keeps it from running during destruction. The sockets are then deleted as children
        // of this object.
        socket->disconnect(this);
        socket->abort();
    }
}

QString FakeSite::url() const
{
    const QString scheme =
        m_transport == Transport::Http ? QStringLiteral("http://") : QStringLiteral("https://");
    return scheme + hostAndPort();
}

QString FakeSite::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void FakeSite::on(const QByteArray &method, const QString &path, Handler handler)
{
    // Dispatch takes the first match, so putting new routes in front lets a test override a
    // general route later.
    m_routes.prepend({method, path, std::move(handler)});
}

void FakeSite::on(const QByteArray &method, const QString &path, FakeReply reply)
{
    on(method, path, [reply](const RecordedRequest &) { return reply; });
}

void FakeSite::dropOnceAfterReading(const QByteArray &method, const QString &path)
{
    // Each entry is used up by one request, so registering the same path twice drops the next two
    // requests to it.
    m_dropsOnce.append({method, path});
}

QList<RecordedRequest> FakeSite::requestsTo(const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const auto &request : m_requests) {
        if (pathMatches(path, request))
            matching.append(request);
    }
    return matching;
}

QStringList FakeSite::log() const
{
    QStringList lines;
    for (const auto &request : m_requests)
        lines.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    return lines;
}

void FakeSite::stop()
{
    m_server->close();
    // The sockets are copied out before the map is cleared. Routes, recorded requests and the port
    // are kept, so restart() carries on with them.
    const QList<QTcpSocket *> open = m_connections.keys();
    m_connections.clear();
    for (QTcpSocket *socket : open) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void FakeSite::restart()
{
    // Does nothing while the site is listening. Reusing m_port keeps addresses handed out earlier
    // valid.
    if (!m_server->isListening() && !m_server->listen(QHostAddress::LocalHost, m_port))
        qFatal("fake site: cannot listen on 127.0.0.1 again");
}

int FakeSite::stalledCount() const
{
    int count = 0;
    for (const auto &connection : m_connections)
        count += connection.stalled ? 1 : 0;
    return count;
}

void FakeSite::answerStalled(const FakeReply &reply)
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (!it->stalled)
            continue;
        // Cleared so that readFrom takes requests from this connection again. The reply goes
        // straight to respond, which does not act on Stall or Drop, so it should be an ordinary or
        // partial one.
        it->stalled = false;
        respond(it.key(), reply);
    }
}

int FakeSite::partialCount() const
{
    int count = 0;
    for (const auto &connection : m_connections)
        count += connection.heldBack ? 1 : 0;
    return count;
}

void FakeSite::finishPartial()
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (!it->heldBack)
            continue;
        // The exchange empties heldBack as it is written, so partialCount() falls and a second
        // call does not send the rest twice.
        it.key()->write(*std::exchange(it->heldBack, std::nullopt));
        // Closing was put off by respond while part of the body was still held back.
        if (it->closeAfterReply)
            it.key()->disconnectFromHost();
    }
}

void FakeSite::dropPartial()
{
    // Gathered first, because dropping a connection removes its entry and would upset a loop over
    // the map.
    QList<QTcpSocket *> dropped;
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
        if (it->heldBack)
            dropped.append(it.key());
    }
    for (QTcpSocket *socket : dropped) {
        m_connections.remove(socket);
        // The start of the answer may still wait in the socket's buffer (written on a later turn,
        // encrypted first over TLS); abort() would discard it, and a client that saw nothing
        // sends its request again instead of meeting a cut-off answer.
        socket->flush();
        socket->abort();
        socket->deleteLater();
    }
}

void FakeSite::accept()
{
    // One signal can stand for several waiting connections, so they are taken until none is left.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        // A request of tens of megabytes is taken a slice per turn of the event loop, as a
        // server in its own process would take it: the client under test shares this loop.
        socket->setReadBufferSize(readSliceBytes);
        m_connections.insert(socket, {});
        ++m_acceptedCount;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeSite::readFrom(QTcpSocket *socket)
{
    auto found = m_connections.find(socket);
    if (found == m_connections.end())
        return;
    found->buffer += socket->readAll();
    // What arrives after a refusal is taken off the socket but not parsed.
    if (found->refused)
        return;
    // A TLS handshake on the plain port (a record of type 22 where a request line belongs) is
    // answered as a plain http server answers it: 400, and the connection closed. The client
    // then reads http where it waited for TLS.
    if (m_transport == Transport::Http && found->buffer.startsWith('\x16')) {
        found->refused = true;
        // Must be set before respond, which reads it to announce the close and then to disconnect.
        found->closeAfterReply = true;
        respond(socket, FakeReply::raw(400, "Bad Request"));
        return;
    }
    // A client waits for the answer before it sends the next request on a connection.
    while (!found->stalled) {
        // A fresh record for each attempt: an incomplete request is parsed again from its start
        // when more bytes arrive, and a reused one would collect its headers twice.
        RecordedRequest request;
        bool malformed = false;
        if (!takeRequest(*found, request, malformed)) {
            if (malformed)
                respond(socket, FakeReply::raw(400, "malformed or chunked request"));
            return;
        }
        // Recorded before dispatch, so dropped and stalled requests are listed too, and a handler
        // already finds its own request in requests().
        m_requests.append(request);
        const FakeReply reply = dispatch(request);
        switch (reply.action) {
        case FakeReply::Action::Respond:
        case FakeReply::Action::Partial:
            respond(socket, reply);
            break;
        case FakeReply::Action::Stall:
            found->stalled = true;
            break;
        case FakeReply::Action::Drop:
            // The entry is gone after this, so found is no longer valid and the loop has to be
            // left.
            m_connections.remove(socket);
            socket->abort();
            socket->deleteLater();
            return;
        }
        // Answering can end the connection, and the disconnected handler then removes the entry;
        // the iterator is therefore looked up again, not reused.
        found = m_connections.find(socket);
        if (found == m_connections.end())
            return;
    }
}

bool FakeSite::takeRequest(Connection &connection, RecordedRequest &request, bool &malformed)
{
    // Without the blank line that ends the head nothing is consumed, and the caller waits for more
    // bytes.
    const qsizetype headerEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on each line, which the later trimmed()
    // calls remove.
    const QList<QByteArray> lines = connection.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3) {
        malformed = true;
        return false;
    }
    // Stays 0 when no length is sent, so such a request is complete as soon as its head is.
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with nothing before it, is passed over without refusing the
        // request.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
        if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0 ||
            (name.compare("Expect", Qt::CaseInsensitive) == 0)) {
            malformed = true; // the clients under test always send a known length
            return false;
        }
        if (name.compare("Connection", Qt::CaseInsensitive) == 0 &&
            value.compare("close", Qt::CaseInsensitive) == 0)
            connection.closeAfterReply = true;
    }
    // The 4 is the length of the blank-line separator. For a head of 35 bytes and a Content-Length
    // of 2, the body starts at 39 and the request is whole at 41 bytes.
    const qsizetype bodyStart = headerEnd + 4;
    if (connection.buffer.size() < bodyStart + contentLength) {
        // Room for the whole request at once: a large body is then copied in only once.
        connection.buffer.reserve(bodyStart + contentLength);
        return false;
    }
    if (connection.buffer.size() == bodyStart + contentLength) {
        // The one request held: its body is taken over without a copy.
        request.body = std::exchange(connection.buffer, QByteArray());
        request.body.remove(0, bodyStart);
    } else {
        // Bytes of a following request are already here, so only this one is cut off and the rest
        // moves to the front for the next round.
        request.body = connection.buffer.mid(bodyStart, contentLength);
        connection.buffer.remove(0, bodyStart + contentLength);
    }

    request.method = requestLine[0];
    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    request.rawPath = question < 0 ? target : target.left(question);
    request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    // A plus in a path is an ordinary character, unlike in the query.
    request.path = decodeComponent(request.rawPath, false);
    for (const QByteArray &pair : request.rawQuery.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first equals sign separates: "f=a=b" gives the key "f" and the value "a=b", and
        // a bare "f" gets an empty value.
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        request.query.append({decodeComponent(key, true), decodeComponent(value, true)});
    }
    return true;
}

FakeReply FakeSite::dispatch(const RecordedRequest &request)
{
    for (qsizetype i = 0; i < m_dropsOnce.size(); ++i) {
        const auto &[method, path] = m_dropsOnce[i];
        if (method == request.method && pathMatches(path, request)) {
            // Drops are looked at before the routes and spent on their first match, so a repeated
            // request gets its normal answer.
            m_dropsOnce.removeAt(i);
            return FakeReply::drop();
        }
    }
    for (const auto &route : m_routes) {
        if (route.method == request.method && pathMatches(route.path, request))
            return route.handler(request);
    }
    return FakeReply::failure(404, QStringLiteral("DoesNotExistError"),
                              {QStringLiteral("Page not found")});
}

void FakeSite::respond(QTcpSocket *socket, const FakeReply &reply)
{
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    // Counts the whole body even when only part goes out now, which is how a client can tell that
    // the rest is missing. A reply should not bring its own Content-Length, as it would be sent
    // twice.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    auto &connection = m_connections[socket];
    const bool close = connection.closeAfterReply;
    out += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    if (reply.action == FakeReply::Action::Partial) {
        socket->write(out + reply.body.left(reply.sentBytes));
        // Of a 10-byte body with sentBytes 4, four bytes go out and six are held. If nothing is
        // left over, heldBack is empty but set, and the answer still counts as partial until it is
        // finished or dropped.
        connection.heldBack = reply.body.mid(reply.sentBytes);
        return;
    }
    socket->write(out + reply.body);
    // Unlike abort(), this lets the bytes just written go out before the socket closes.
    if (close)
        socket->disconnectFromHost();
}

} // namespace tavrik::test
