#include "core/api/session_http_client.h"

#include "core/api/frappe_exception.h"

namespace tavrik {

namespace {

// Nobody is signed in to answer for a change: a request that could change data never leaves.
// Reads go as usual (what a signed-out page may show).
class SignedOutHttpClient : public HttpClient
{
public:
    explicit SignedOutHttpClient(HttpClientOptions options)
        : HttpClient(std::move(options))
    {
    }

    QCoro::Task<HttpResponse> send(HttpRequest request) override
    {
        if (request.method != "GET" && request.method != "HEAD")
            throw AuthFailure();
        auto sending = HttpClient::send(std::move(request));
        co_return co_await std::move(sending);
    }
};

// A 401, or a 403 saying the session expired: the framework then answers as a guest to every
// request, so no page can do anything until the user signs in again.
bool endsTheSession(const HttpError &error)
{
    if (error.status() == 401)
        return true;
    if (error.status() != 403)
        return false;
    try {
        std::rethrow_exception(FrappeException::fromHttpError(error));
    } catch (const SessionExpiredFailure &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

std::shared_ptr<HttpClient> makeSessionHttpClient(const QString &baseUrl,
                                                  const std::optional<AuthCredentials> &credentials,
                                                  SessionClientHooks hooks,
                                                  HttpClientOptions options)
{
    options.baseUrl = baseUrl;
    options.hooks.onAnswer = std::move(hooks.onAnswer);
    if (!credentials)
        return std::make_shared<SignedOutHttpClient>(std::move(options));
    options.headers.append(credentials->header());
    // Judged by the credentials this client was built with: a client without them signs
    // nobody out.
    if (hooks.signOut) {
        options.hooks.onFailure = [signOut = std::move(hooks.signOut)](const HttpError &error) {
            if (endsTheSession(error))
                signOut();
        };
    }
    return HttpClient::create(std::move(options));
}

std::shared_ptr<HttpClient> makePlainHttpClient(HttpClientOptions options)
{
    options.baseUrl.clear();
    options.hooks = {};
    return HttpClient::create(std::move(options));
}

} // namespace tavrik
