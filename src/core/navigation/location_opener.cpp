#include "core/navigation/location_opener.h"

#include "core/auth/session_controller.h"
#include "core/navigation/location.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"

#include <QTimer>

namespace tavrik {

LocationOpener::LocationOpener(Container &container, Router &router, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_router(router)
{
    // Opened as the redirect leaves the page on screen (the splash once the session is known,
    // the sign-in page once signed in), as part of that change: on the pages the redirect chose
    // (the shell after signing in), not under them, and the page it chose is not built for
    // nothing (a start given /dashboard builds the dashboard, not the assistant under it).
    connect(&router, &Router::redirectedAway, this, &LocationOpener::openWhenKnown);
    // A change of the session that moves no page (a keyring read again) lets it open all the
    // same, after the router's own refresh.
    m_session = container.listen(sessionProvider, [this](const AsyncValue<Session> &) {
        QTimer::singleShot(0, this, &LocationOpener::openWhenKnown);
    });
}

void LocationOpener::open(const QString &location)
{
    m_pending = location;
    openWhenKnown();
}

void LocationOpener::openWhenKnown()
{
    if (!m_pending)
        return;
    const SessionStatus status = sessionStatusOf(m_container);
    if (status == SessionStatus::Loading || status == SessionStatus::StoreLocked)
        return; // opened once the session is known
    const QString path = Location::parse(*m_pending).path;
    if (status == SessionStatus::SignedOut) {
        const std::optional<QString> redirect = sessionRedirect(status, path);
        if (redirect && *redirect != path)
            return; // opened after signing in
    }
    const QString location = *std::exchange(m_pending, std::nullopt);
    if (!m_router.hasShell()) {
        // Signed out, a page of the road stands over the one on screen (the sign-in page at
        // start), as when the user opens it there: back leads to where the user was.
        const bool overRoad = status == SessionStatus::SignedOut && !m_router.topPages().empty() &&
                              path != QLatin1String("/login");
        if (!overRoad)
            m_router.go(location);
        else if (Location::parse(location).toString() != m_router.currentLocation().toString() &&
                 !m_router.bringForward(Location::parse(location)))
            m_router.push(location);
        return;
    }
    if (Location::parse(location).toString() == m_router.currentLocation().toString())
        return; // already on screen
    // A branch's own screen is switched to, shown once: pushed, it would stand as a second
    // copy over the branch's pages, with a back arrow leading to the same screen.
    for (int branch = 0; branch < Router::branchCount; ++branch) {
        if (path == m_router.branchRootPath(branch)) {
            m_router.go(location);
            return;
        }
    }
    // A page already standing for it is returned to: handed over again and again, a location
    // would otherwise stack a page (and its widget) at every hand-over.
    if (m_router.bringForward(Location::parse(location)))
        return;
    m_router.push(location);
}

} // namespace tavrik
