/*
 * Decides whether a typed server address means plain http to another machine, judging the host by
 * its text alone, without a name lookup.
 */
#include "features/auth/domain/plain_http_rule.h"

#include "features/auth/domain/server_address_rule.h"

#include <QHostAddress>
#include <QUrl>

namespace tavrik {

bool isThisComputer(const QString &host)
{
    const QString name = host.toLower();
    if (name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost")))
        return true;
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

bool sendsInTheClear(const QString &address)
{
    const QUrl url(serverOrigin(address));
    return url.scheme() == QLatin1String("http") && !isThisComputer(url.host());
}

} // namespace tavrik
