#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace tavrik::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the fake site received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray rawPath; // as sent, still percent-encoded
    QString path;       // decoded
    QByteArray rawQuery;
    QList<QPair<QString, QString>> query; // decoded; "+" reads as a space, as on a real server
    HeaderList headers;                   // in the order sent
    QByteArray body;

    // The first value of a header, matched without regard to letter case.
    std::optional<QByteArray> header(const QByteArray &name) const;
    std::optional<QString> queryValue(const QString &name) const;
    // The body as a JSON object (empty when it is not one).
    QJsonObject json() const;
};

// What the fake site does with a request: answer it, keep it waiting, drop the connection, or
// send only the start of the answer and hold the rest back.
struct FakeReply
{
    enum class Action { Respond, Stall, Drop, Partial };

    Action action = Action::Respond;
    int status = 200;
    HeaderList headers;
    QByteArray body;
    qsizetype sentBytes = 0; // Partial: how much of the body goes out at once

    // {"message": …}, as whitelisted methods answer.
    static FakeReply message(const QJsonValue &message);
    // {"data": …}, as resource lists and documents answer.
    static FakeReply data(const QJsonValue &data);
    static FakeReply json(const QJsonValue &body, int status = 200);
    static FakeReply raw(int status, QByteArray body, QByteArray contentType = "text/plain");
    // A framework error: `exc_type`, `exception`, and each message as a JSON-encoded object
    // inside the JSON-encoded `_server_messages` list.
    static FakeReply failure(int status, const QString &excType, const QStringList &messages = {});
    static FakeReply stall();
    static FakeReply drop();
    // The whole head (with the full Content-Length) and the first `sentBytes` of the body; the
    // rest waits for finishPartial() or dropPartial().
    static FakeReply partial(FakeReply reply, qsizetype sentBytes);

    FakeReply withHeader(const QByteArray &name, const QByteArray &value) const;
    // Adds a member to a JSON object body.
    FakeReply withMember(const QString &name, const QJsonValue &value) const;
};

// An in-process HTTP/1.1 server on 127.0.0.1 that answers like the company's server. Each test
// registers the routes it needs; every request is recorded.
class FakeSite : public QObject
{
public:
    using Handler = std::function<FakeReply(const RecordedRequest &)>;
    // Https serves the certificate in tests/support/tls, which this process then trusts;
    // UntrustedHttps a self-signed one of the same folder that nothing trusts. Http answers a
    // TLS handshake with 400 in plain http, as a plain http server does.
    enum class Transport { Http, Https, UntrustedHttps };

    explicit FakeSite(QObject *parent = nullptr);
    explicit FakeSite(Transport transport, QObject *parent = nullptr);
    ~FakeSite() override;

    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>"
    QString url() const;
    // "127.0.0.1:<port>", an address without its scheme.
    QString hostAndPort() const;

    // Routes a method and a decoded path (or the path as sent; a trailing "*" matches any
    // rest). A later route wins over an earlier one. Unrouted requests get 404.
    void on(const QByteArray &method, const QString &path, Handler handler);
    void on(const QByteArray &method, const QString &path, FakeReply reply);

    // The next request to this method and path is read and recorded, then its connection is
    // dropped without an answer, as when a server or proxy breaks off after reading a request;
    // later requests are answered by the routes again.
    void dropOnceAfterReading(const QByteArray &method, const QString &path);

    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString &path) const;
    // "METHOD path" of every request, in order.
    QStringList log() const;
    void clearRequests() { m_requests.clear(); }

    // Connections accepted so far, and those still open.
    int connectionCount() const { return m_acceptedCount; }
    int openConnectionCount() const { return int(m_connections.size()); }

    // Stops serving, as a site that is down: open connections are cut and new ones refused.
    void stop();
    // Serves again at the same address, as a site that is back.
    void restart();

    int stalledCount() const;
    // Answers every request kept waiting so far.
    void answerStalled(const FakeReply &reply);

    int partialCount() const;
    // Sends the rest of every partial answer, or drops their connections instead.
    void finishPartial();
    void dropPartial();

private:
    struct Route
    {
        QByteArray method;
        QString path;
        Handler handler;
    };
    struct Connection
    {
        QByteArray buffer;
        bool stalled = false;
        bool closeAfterReply = false;
        bool refused = false;               // not http: answered 400 and closing
        std::optional<QByteArray> heldBack; // the rest of a partial answer
    };

    void accept();
    void readFrom(QTcpSocket *socket);
    bool takeRequest(Connection &connection, RecordedRequest &request, bool &malformed);
    FakeReply dispatch(const RecordedRequest &request);
    void respond(QTcpSocket *socket, const FakeReply &reply);

    Transport m_transport;
    QTcpServer *m_server;
    QList<Route> m_routes;
    QList<QPair<QByteArray, QString>> m_dropsOnce; // method and path
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket *, Connection> m_connections;
    int m_acceptedCount = 0;
    quint16 m_port = 0;
};

} // namespace tavrik::test
