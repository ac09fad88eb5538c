#include "core/api/http_client.h"

#include "core/api/no_cookie_jar.h"
#include "core/api/one_shot_body.h"
#include "core/api/transfer_watch.h"
#include "core/api/url_encoding.h"
#include "core/async/scoped_count.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace tavrik {

namespace {

// How much of a body the network layer holds for us at most: it reads on
// from the connection as we take the pieces, so that no turn of the event loop is handed more
// than this to read, however fast the body comes or however busy the window was meanwhile.
constexpr qint64 bodyPieceLimit = 64 * 1024;

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

bool isAbsolute(const QString &target)
{
    return target.startsWith(QLatin1String("http://")) ||
           target.startsWith(QLatin1String("https://"));
}

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

// What a reply that ended without a usable HTTP answer stands for. Only the kind and Qt's
// error name go into the text: an address may carry a token. A handshake fails alike for a
// certificate refused and for a port that answers in plain http ("wrong version number"); only
// the first reports certificate errors.
HttpError transportError(QNetworkReply::NetworkError error, bool certificateRefused)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return HttpError(HttpErrorKind::ConnectionError,
                         QStringLiteral("connection error (%1)").arg(errorName(error)));
    case QNetworkReply::OperationCanceledError:
        return HttpError(HttpErrorKind::Cancelled, QStringLiteral("request cancelled"));
    case QNetworkReply::SslHandshakeFailedError:
        if (!certificateRefused)
            return HttpError(HttpErrorKind::HttpsNotAnswered,
                             QStringLiteral("the server does not answer over https"));
        return HttpError(HttpErrorKind::BadCertificate,
                         QStringLiteral("the server's certificate was refused"));
    default:
        return HttpError(HttpErrorKind::Unknown,
                         QStringLiteral("request failed (%1)").arg(errorName(error)));
    }
}

// Whether a request that changes data and failed this way may have been read by the server.
bool mayHaveBeenRead(QNetworkReply::NetworkError error, bool wentOut)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return false;                       // no connection stood for the request to travel on
    case QNetworkReply::ContentReSendError: // the network layer wanted to send it again
        return true;
    default: // a connection ended or failed: it matters whether the request was on it
        return wentOut;
    }
}

HttpError unconfirmedWrite(const QString &cause)
{
    return HttpError(HttpErrorKind::UnconfirmedWrite,
                     QStringLiteral("no answer to a write (%1)").arg(cause));
}

bool endedBeforeAnswer(QNetworkReply::NetworkError error)
{
    // Transport and proxy failures, cancellation and refused certificates: whatever status a
    // half-read reply shows, the answer did not arrive.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied &&
            error != QNetworkReply::TooManyRedirectsError &&
            error != QNetworkReply::InsecureRedirectError);
}

int underwayRequests = 0;

} // namespace

int HttpClient::requestsUnderway()
{
    return underwayRequests;
}

std::shared_ptr<HttpClient> HttpClient::create(HttpClientOptions options)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(options)));
}

HttpClient::HttpClient(HttpClientOptions options)
    : m_options(std::move(options))
    , m_manager(std::make_unique<QNetworkAccessManager>())
    , m_writeManager(std::make_unique<QNetworkAccessManager>())
{
    for (QNetworkAccessManager *manager : {m_manager.get(), m_writeManager.get()}) {
        manager->setCookieJar(new NoCookieJar(manager));
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
}

HttpClient::~HttpClient() = default;

QNetworkRequest HttpClient::networkRequest(const HttpRequest &request) const
{
    QString address = request.target;
    if (!isAbsolute(address)) {
        QString base = m_options.baseUrl;
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        address = base + address;
    }
    QUrl url(address, QUrl::TolerantMode);
    if (!request.query.isEmpty())
        url.setQuery(QString::fromLatin1(encodeQuery(request.query)), QUrl::StrictMode);

    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::SameOriginRedirectPolicy);
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute,
                                QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute,
                                QNetworkRequest::Manual);
    for (const auto &[name, value] : m_options.headers)
        networkRequest.setRawHeader(name, value);
    if (m_options.acceptLanguage) {
        if (const QByteArray language = m_options.acceptLanguage(); !language.isEmpty())
            networkRequest.setRawHeader("Accept-Language", language);
    }
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    if (!request.contentType.isEmpty())
        networkRequest.setRawHeader("Content-Type", request.contentType);
    return networkRequest;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    auto self = shared_from_this();
    // A request counts from its start to its end, however its coroutine ends.
    const ScopedCount counted(underwayRequests);
    const bool bodiless = request.body.isEmpty();
    std::unique_ptr<QNetworkReply, DeleteLater> reply(start(request));
    auto certificateRefused = std::make_shared<bool>(false);
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
                     [certificateRefused](const QList<QSslError> &errors) {
                         *certificateRefused = *certificateRefused || !errors.isEmpty();
                     });
    TransferWatch watch(reply.get(), m_options.connectTimeout,
                        request.receiveTimeout.value_or(m_options.receiveTimeout));
    // The body is taken as it arrives, each piece in the turn it came in (and handed to the
    // reader of its pieces, if any): a body of megabytes left in the network layer until the end
    // would be copied out whole in the turn the reply finished.
    auto body = std::make_shared<QByteArray>();
    const auto takeBody = [body, onPiece = request.onBodyPiece](QNetworkReply *from) {
        const QByteArray piece = from->readAll();
        if (piece.isEmpty())
            return;
        body->append(piece);
        if (onPiece)
            onPiece(piece);
    };
    reply->setReadBufferSize(bodyPieceLimit);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                     [takeBody, from = reply.get()] { takeBody(from); });
    if (!reply->isFinished())
        co_await qCoro(reply.get()).waitForFinished();

    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.status = status.isValid() ? status.toInt() : 0;
    response.headers = reply->rawHeaderPairs();
    takeBody(reply.get());
    response.body = std::move(*body);

    std::optional<HttpError> failure;
    // Reads may be sent again by the network layer; anything else changes data and leaves once.
    const bool write = request.changesData();
    const std::optional<bool> arrived = watch.mayHaveArrived(bodiless);
    if (const auto expired = watch.expired()) {
        const QString cause = expired == HttpErrorKind::ConnectTimeout
                                  ? QStringLiteral("connect time-out")
                                  : QStringLiteral("receive time-out");
        // The receive time-out runs only once the connection stood; where nothing tells
        // whether the request went out, a connect time-out may come after the server read it.
        if (write && (expired == HttpErrorKind::ReceiveTimeout || arrived.value_or(true)))
            failure = unconfirmedWrite(cause);
        else
            failure.emplace(*expired, cause);
    } else if (endedBeforeAnswer(reply->error()) || !status.isValid()) {
        if (write && mayHaveBeenRead(reply->error(), arrived.value_or(false)))
            failure = unconfirmedWrite(errorName(reply->error()));
        else
            failure = transportError(reply->error(), *certificateRefused);
    } else if (response.status < 200 || response.status > 299) {
        failure.emplace(HttpErrorKind::BadResponse, QString(), response);
    }

    if (failure) {
        if (const auto &onFailure = m_options.hooks.onFailure)
            runHooksLater([onFailure, error = *failure] { onFailure(error); });
        throw *failure;
    }
    if (const auto &onAnswer = m_options.hooks.onAnswer)
        runHooksLater([onAnswer, self] { onAnswer(self); });
    co_return response;
}

QNetworkReply *HttpClient::start(HttpRequest &request)
{
    QNetworkRequest prepared = networkRequest(request);
    if (!request.changesData()) {
        if (request.method == "GET" && request.body.isEmpty())
            return m_manager->get(prepared);
        return m_manager->sendCustomRequest(prepared, request.method, request.body);
    }
    // A body the network layer can neither rewind nor keep a copy of: it never sends the
    // request a second time by itself. Without a copy it needs the length up front.
    prepared.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    prepared.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
    // On the writes' own connections, dropped once idle for a moment (see writeConnectionIdle).
    prepared.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute,
                          static_cast<int>(m_options.writeConnectionIdle.count()));
    auto *body = new OneShotBody(std::exchange(request.body, QByteArray()));
    QNetworkReply *reply = m_writeManager->sendCustomRequest(prepared, request.method, body);
    body->setParent(reply);
    return reply;
}

void HttpClient::runHooksLater(std::function<void()> call)
{
    // The lambda holds what it needs; the client may be gone by the time it runs.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(call));
}

} // namespace tavrik
