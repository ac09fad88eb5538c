#include "core/api/session_http_client.h"

namespace tavrik {

std::shared_ptr<HttpClient> makeSessionHttpClient(const QString &baseUrl,
                                                  const std::optional<AuthCredentials> &credentials,
                                                  SessionClientHooks hooks,
                                                  HttpClientOptions options)
{
    options.baseUrl = baseUrl;
    if (credentials)
        options.headers.append(credentials->header());
    options.hooks.onAnswer = std::move(hooks.onAnswer);
    // Judged by the credentials this client was built with: a late 401 to a request of a
    // client from before sign-out signs nobody out.
    if (credentials && hooks.signOut) {
        options.hooks.onFailure = [signOut = std::move(hooks.signOut)](const HttpError &error) {
            if (error.status() == 401)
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
