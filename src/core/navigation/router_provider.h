#pragma once

#include "core/navigation/router.h"
#include "core/navigation/session_redirect.h"
#include "core/state/provider.h"

#include <memory>

namespace tavrik {

class Ref;

// Where the session stands for the redirect: loading (also while it is recomputed), signed in
// (a value with credentials; a failed recomputation counts by its last value), or signed out.
SessionStatus sessionStatusOf(Container &container);

// The application's router on the route table, starting at "/", with the session redirect,
// run again whenever the session's state changes.
std::shared_ptr<Router> createRouter(Ref &ref);

extern Provider<std::shared_ptr<Router>> routerProvider;

} // namespace tavrik
