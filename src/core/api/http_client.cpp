#include "core/api/http_client.h"

#include "core/api/no_cookie_jar.h"
#include "core/api/transfer_watch.h"
#include "core/api/url_encoding.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace tavrik {

namespace {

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
// error name go into the text: an address may carry a token.
HttpError transportError(QNetworkReply::NetworkError error)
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
        return HttpError(HttpErrorKind::BadCertificate,
                         QStringLiteral("the server's certificate was refused"));
    default:
        return HttpError(HttpErrorKind::Unknown,
                         QStringLiteral("request failed (%1)").arg(errorName(error)));
    }
}

bool endedBeforeAnswer(QNetworkReply::NetworkError error)
{
    // Transport and proxy failures, cancellation and refused certificates: whatever status a
    // half-read reply shows, the answer did not arrive.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied &&
            error != QNetworkReply::TooManyRedirectsError &&
            error != QNetworkReply::InsecureRedirectError);
}

} // namespace

std::shared_ptr<HttpClient> HttpClient::create(HttpClientOptions options)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(options)));
}

HttpClient::HttpClient(HttpClientOptions options)
    : m_options(std::move(options))
    , m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_manager->setCookieJar(new NoCookieJar(m_manager.get()));
    m_manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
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
    std::unique_ptr<QNetworkReply, DeleteLater> reply(start(request));
    TransferWatch watch(reply.get(), m_options.connectTimeout,
                        request.receiveTimeout.value_or(m_options.receiveTimeout));
    if (!reply->isFinished())
        co_await qCoro(reply.get()).waitForFinished();

    HttpResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    response.status = status.isValid() ? status.toInt() : 0;
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();

    std::optional<HttpError> failure;
    if (const auto expired = watch.expired()) {
        failure.emplace(*expired, expired == HttpErrorKind::ConnectTimeout
                                      ? QStringLiteral("connect time-out")
                                      : QStringLiteral("receive time-out"));
    } else if (endedBeforeAnswer(reply->error()) || !status.isValid()) {
        failure = transportError(reply->error());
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

QNetworkReply *HttpClient::start(const HttpRequest &request)
{
    const QNetworkRequest prepared = networkRequest(request);
    if (request.method == "GET" && request.body.isEmpty())
        return m_manager->get(prepared);
    return m_manager->sendCustomRequest(prepared, request.method, request.body);
}

void HttpClient::runHooksLater(std::function<void()> call)
{
    // The lambda holds what it needs; the client may be gone by the time it runs.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(call));
}

} // namespace tavrik
