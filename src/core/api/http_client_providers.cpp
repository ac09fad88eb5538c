#include "core/api/http_client_providers.h"

#include "core/api/session_http_client.h"

namespace tavrik {

Provider<std::shared_ptr<HttpClient>> authHttpClientProvider("authHttpClient", [](Ref &) {
    return makePlainHttpClient();
});

} // namespace tavrik
