/*
 * Turns the session's state into a status that the router's redirect reads afresh on each run, so
 * no navigation acts on a remembered one.
 */
#include "core/navigation/router_provider.h"

#include "core/auth/session_controller.h"
#include "core/state/ref.h"

namespace tavrik {

SessionStatus sessionStatusOf(Container &container)
{
    const AsyncValue<Session> session = container.read(sessionProvider);
    if (session.isLoading())
        return SessionStatus::Loading;
    // Asked before the value: an unreadable store without a value would otherwise count as
    // SignedOut.
    if (storedSessionUnreadable(session))
        return SessionStatus::StoreLocked;
    const Session *value = session.valueOrNull();
    return value && value->isSignedIn() ? SessionStatus::SignedIn : SessionStatus::SignedOut;
}

std::shared_ptr<Router> createRouter(Ref &ref)
{
    // Kept in the router's redirect, so the container must outlive its navigations; the
    // constructor's go("/") already reads through it.
    Container *container = &ref.container();
    auto router =
        std::make_shared<Router>(RouteTable::application(), [container](const QString &path) {
            return sessionRedirect(sessionStatusOf(*container), path);
        });
    // Lives as long as the router: every change of the session's state re-runs the redirect.
    ref.listen(sessionProvider, [weak = std::weak_ptr(router)](const AsyncValue<Session> &) {
        // The listener holds no ownership: once the router is gone, a session change does nothing.
        if (auto router = weak.lock())
            router->refresh();
    });
    return router;
}

Provider<std::shared_ptr<Router>> routerProvider("router", &createRouter);

} // namespace tavrik
