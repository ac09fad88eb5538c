#pragma once

#include "core/api/http_error.h"
#include "core/api/http_request.h"
#include "core/api/http_response.h"
#include "core/api/user_agent.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace tavrik {

class HttpClient;

// Called on the event-loop turn after a request ended, so the caller has its result first.
struct HttpClientHooks
{
    std::function<void(const std::shared_ptr<HttpClient> &client)> onAnswer;
    std::function<void(const HttpError &error)> onFailure;
};

struct HttpClientOptions
{
    QString baseUrl; // empty: every request names an absolute address
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds receiveTimeout{30000};
    // Writes go on connections of their own, which carry a next write only while idle no
    // longer than this. A connection idle longer may have been closed by the server, a proxy or
    // a router unnoticed, and a write lost on it ends ambiguously. Proxies commonly close a
    // kept-alive connection after one second idle: with a one-second window, a press about a
    // second after the previous write raced that close and ended ambiguously. The network layer
    // counts this window in whole seconds, so the one below a second is none: a write's
    // connection is closed as soon as its answer is in (within ~10 ms), and a write after any
    // pause opens a fresh one. That costs a handshake per write (a few milliseconds and two round
    // trips), which a press never notices, and never leaves a write on a connection a proxy may
    // be closing.
    std::chrono::seconds writeConnectionIdle{0};
    HttpHeaders headers{{"Accept", "application/json"}, {"User-Agent", userAgent()}};
    // The interface language, read as each request starts (the user may switch it at any time);
    // sent as Accept-Language unless empty.
    std::function<QByteArray()> acceptLanguage;
    HttpClientHooks hooks;
};

// Sends requests over network managers of its own (one for reads, one for writes), which keep
// no cookies and follow redirects within the same origin only. An answer outside 200..299 and every
// transport failure are raised as HttpError. A request keeps its client alive until it ends. A
// client may refuse some requests before they leave (the session's client without credentials
// refuses every write).
//
// A request that changes data (any method but GET and HEAD) leaves at most once per call: when
// its connection ends after the server may have read it and before an answer came, it fails as
// an UnconfirmedWrite and is never sent again by itself. Reads may be sent again by the network
// layer.
class HttpClient : public std::enable_shared_from_this<HttpClient>
{
public:
    static std::shared_ptr<HttpClient> create(HttpClientOptions options);
    virtual ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    const HttpClientOptions &options() const { return m_options; }

    virtual QCoro::Task<HttpResponse> send(HttpRequest request);

    // Requests of every client that have started and not yet ended. Once it is down to the
    // requests a server holds, whatever was started has reached it: a check that nothing more
    // was sent waits for that instead of guessing how long the network layer takes.
    static int requestsUnderway();

protected:
    explicit HttpClient(HttpClientOptions options);

private:
    QNetworkRequest networkRequest(const HttpRequest &request) const;
    // Starts the request; a body that changes data is handed over to the reply.
    QNetworkReply *start(HttpRequest &request);
    void runHooksLater(std::function<void()> call);

    HttpClientOptions m_options;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::unique_ptr<QNetworkAccessManager> m_writeManager;
};

} // namespace tavrik
