#include "features/auth/domain/landing_route.h"

#include "core/navigation/routes.h"

#include <QJsonValue>

namespace tavrik {

namespace {

// Only an in-app location: "/orders" yes; "https://…", "orders" or "//host/…" no.
bool isInAppPath(const QString &route)
{
    return route.startsWith(QLatin1Char('/')) && !route.startsWith(QLatin1String("//"));
}

} // namespace

QString landingRouteOf(const QJsonObject &acceptReply)
{
    const QString landing = acceptReply.value(QLatin1String("landing_route")).toString();
    if (isInAppPath(landing))
        return landing;
    return Routes::routeForRole(acceptReply.value(QLatin1String("role_name")).toString());
}

} // namespace tavrik
