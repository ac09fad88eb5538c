#pragma once

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/state/provider.h"

#include <memory>

namespace tavrik {

// The session's client: the signed-in server (the configured default while no session value
// is known), the credential header, the answer hook that tells the command queue (which sends
// its commands only over the client of its own session) and the 401 hook that signs out.
// Rebuilt whenever the session's value changes.
extern Provider<std::shared_ptr<HttpClient>> httpClientProvider;

// The plain client: no address, credentials or hooks; built once.
extern Provider<std::shared_ptr<HttpClient>> authHttpClientProvider;

// The server client over the session's client; repositories that watch it follow the session.
extern Provider<FrappeClient> frappeClientProvider;

} // namespace tavrik
