#pragma once

#include "core/api/http_client.h"
#include "core/state/provider.h"

#include <memory>

namespace tavrik {

// The plain client: no address, credentials or hooks; built once.
extern Provider<std::shared_ptr<HttpClient>> authHttpClientProvider;

} // namespace tavrik
