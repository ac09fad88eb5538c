#include "features/auth/domain/server_address_rule.h"

#include "core/auth/displayed_server_address.h"
#include "core/auth/normalise_server_url.h"

#include <QRegularExpression>
#include <QUrl>

namespace tavrik {

namespace {

// The scheme the text begins with, lower case ("ftp" of "ftp://…", "https" of "https:/…");
// none for a text without one. "host:8000" names a port, not a scheme.
std::optional<QString> typedScheme(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):/"));
    const QRegularExpressionMatch match = scheme.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLower();
}

} // namespace

std::optional<AddressProblem> addressProblemOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return AddressProblem::required;
    // "https//host" is a scheme that lost its colon, not a host named "https".
    static const QRegularExpression colonlessScheme(QStringLiteral("^https?//"),
                                                    QRegularExpression::CaseInsensitiveOption);
    if (colonlessScheme.match(trimmed).hasMatch())
        return AddressProblem::invalid;
    // A typed scheme must be one the server speaks, written out with its host: the
    // normalisation would take "http://" alone, or "ftp://host", for a host named "http" or
    // "ftp".
    if (const auto scheme = typedScheme(trimmed)) {
        if (*scheme != QLatin1String("http") && *scheme != QLatin1String("https"))
            return AddressProblem::invalid;
        const QUrl typed(trimmed, QUrl::StrictMode);
        if (!trimmed.startsWith(*scheme + QLatin1String("://"), Qt::CaseInsensitive) ||
            !typed.isValid() || typed.host().isEmpty())
            return AddressProblem::invalid;
    }
    const QUrl url(normaliseServerUrl(trimmed), QUrl::StrictMode);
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

QString displayedServerOrigin(const QString &text)
{
    return displayedServerAddress(serverOrigin(text));
}

} // namespace tavrik
