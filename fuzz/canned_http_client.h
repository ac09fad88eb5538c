#pragma once

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

namespace tavrik::fuzz {

// An HTTP client that answers every request at once with the same canned answer, so that a
// repository's coroutine runs to its end without a network: an answer with a status outside
// 200..299 fails as the real client fails, with the answer attached; no status at all is a
// connection that broke.
class CannedHttpClient : public HttpClient
{
public:
    // One client for the whole run: its network managers are never used.
    static const std::shared_ptr<CannedHttpClient> &instance()
    {
        static const std::shared_ptr<CannedHttpClient> client(new CannedHttpClient());
        return client;
    }

    void answerWith(std::optional<HttpResponse> response) { m_response = std::move(response); }

    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        if (!m_response)
            throw HttpError(HttpErrorKind::ConnectionError, QStringLiteral("connection broken"));
        // The body reaches its reader as a reply that arrived in one piece does.
        if (request.onBodyPiece)
            request.onBodyPiece(m_response->body);
        if (m_response->status < 200 || m_response->status > 299)
            throw HttpError(HttpErrorKind::BadResponse, QStringLiteral("status"), m_response);
        // A copy: returned as the lvalue it is, the task would move the canned answer out and
        // leave every later request an empty body.
        HttpResponse response = *m_response;
        co_return response;
    }

private:
    CannedHttpClient()
        : HttpClient(HttpClientOptions{})
    {
    }

    std::optional<HttpResponse> m_response;
};

// The answer an input stands for: a status in decimal digits (none, or one outside 100..599,
// is a broken connection), the Set-Cookie values one per line, and the body, each after a
// record separator (0x1E).
inline std::optional<HttpResponse> cannedResponseOf(const QList<QByteArray> &records)
{
    bool ok = false;
    const int status = records.value(0).trimmed().toInt(&ok);
    if (!ok || status < 100 || status > 599)
        return std::nullopt;
    HttpHeaders headers;
    for (const QByteArray &cookie : records.value(1).split('\n')) {
        if (!cookie.isEmpty())
            headers.append({"Set-Cookie", cookie});
    }
    return HttpResponse{status, headers, records.value(2)};
}

// A server client whose every request is answered with `body` and status 200.
inline FrappeClient clientAnswering(const QByteArray &body)
{
    const std::shared_ptr<CannedHttpClient> &http = CannedHttpClient::instance();
    http->answerWith(HttpResponse{200, {}, body});
    return FrappeClient(http);
}

} // namespace tavrik::fuzz
