#include "features/auth/domain/server_address_rule.h"

#include "core/auth/normalise_server_url.h"

#include <QUrl>

namespace tavrik {

std::optional<AddressProblem> addressProblemOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return AddressProblem::required;
    const QUrl url(normaliseServerUrl(text), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return AddressProblem::invalid;
    return std::nullopt;
}

QString serverOrigin(const QString &text)
{
    const QString normalised = normaliseServerUrl(text);
    if (normalised.isEmpty())
        return {};
    const QUrl url(normalised, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return normalised; // the request fails on its own, as a connection failure
    // User information is dropped with the path: it must not travel to the server.
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin.toString(QUrl::FullyEncoded);
}

} // namespace tavrik
