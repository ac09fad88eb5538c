#pragma once

#include "core/state/container.h"
#include "core/state/subscription.h"

#include <QObject>
#include <QString>

#include <optional>

namespace tavrik {

class Router;

// Opens a location given from outside the application (the command line, a later start) once
// the session is known. The redirect still decides: while signed out, the sign-in road comes
// first and the location is opened after signing in, unless it is on that road itself (then it
// is pushed over the road's page on screen, so back leads there). Over the
// shell it is pushed, so back leads to where the user was, except a branch's own screen, which
// is switched to (shown once, never stacked over itself), the location already on screen, which
// is left as it is, and one already standing on a stack, which is returned to; otherwise it
// replaces the pages.
class LocationOpener : public QObject
{
    Q_OBJECT
public:
    LocationOpener(Container &container, Router &router, QObject *parent = nullptr);

    // Replaces a location still waiting to be opened.
    void open(const QString &location);

    std::optional<QString> pending() const { return m_pending; }

private:
    void openWhenKnown();

    Container &m_container;
    Router &m_router;
    std::optional<QString> m_pending;
    Subscription m_session;
};

} // namespace tavrik
