#pragma once

#include "core/api/http_client.h"
#include "core/auth/auth_credentials.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavrik {

struct SessionClientHooks
{
    // After every successful answer, with the client that received it.
    std::function<void(const std::shared_ptr<HttpClient> &client)> onAnswer;
    // On HTTP 401 or a 403 saying the session expired, only for a client built with credentials.
    std::function<void()> signOut;
};

// The session's client: the server address, the accept header, the credential header when
// there are credentials, and the two hooks. Without credentials it refuses every request that
// could change data (anything but GET and HEAD) with AuthFailure before it is sent.
std::shared_ptr<HttpClient> makeSessionHttpClient(const QString &baseUrl,
                                                  const std::optional<AuthCredentials> &credentials,
                                                  SessionClientHooks hooks,
                                                  HttpClientOptions options = {});

// The plain client for calls before or outside a session, on absolute addresses.
std::shared_ptr<HttpClient> makePlainHttpClient(HttpClientOptions options = {});

} // namespace tavrik
