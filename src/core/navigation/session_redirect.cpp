/*
 * Maps the session's state and a requested path to the path to open instead, if any. Each target
 * is itself accepted for the state that yields it, so asking again with the result gives no second
 * redirect.
 */
#include "core/navigation/session_redirect.h"

namespace tavrik {

std::optional<QString> sessionRedirect(SessionStatus status, const QString &path)
{
    const QString splash = QStringLiteral("/");
    const QString login = QStringLiteral("/login");
    switch (status) {
    case SessionStatus::Loading:
    case SessionStatus::StoreLocked:
        return path == splash ? std::nullopt : std::optional(splash);
    case SessionStatus::SignedOut:
        if (path == QLatin1String("/claim") || path == QLatin1String("/register") ||
            path.startsWith(QLatin1String("/join")) || path == login)
            return std::nullopt;
        return login;
    case SessionStatus::SignedIn:
        if (path == splash || path == login || path == QLatin1String("/register") ||
            path == QLatin1String("/claim"))
            return QStringLiteral("/chat");
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators above, which then redirects nowhere.
    return std::nullopt;
}

} // namespace tavrik
