/*
 * Reads pasted text on either side of its first "/join/": what follows gives the joining page,
 * what precedes gives the server. The two functions share no state and can be called in any order.
 */
#include "features/auth/domain/invitation_link.h"

#include "core/navigation/routes.h"
#include "features/auth/domain/server_address_rule.h"

namespace tavrik {

namespace {

const QString joinMarker = QStringLiteral("/join/");

} // namespace

std::optional<QString> invitationRouteFrom(const QString &pasted)
{
    const QString text = pasted.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype at = text.indexOf(joinMarker);
    if (at < 0)
        return joinMarker + Routes::segment(text);
    QString token = text.mid(at + joinMarker.size());
    token = token.left(token.indexOf(joinMarker)); // left(-1) keeps everything
    token = token.left(token.indexOf(QLatin1Char('?')));
    token = token.left(token.indexOf(QLatin1Char('#')));
    return joinMarker + token;
}

std::optional<QString> invitationServerFrom(const QString &pasted)
{
    const QString text = pasted.trimmed();
    const qsizetype at = text.indexOf(joinMarker);
    // Zero means nothing stands before the marker, as in "/join/abc", so the text names no server.
    if (at <= 0)
        return std::nullopt;
    // The link is the last word before its "/join/": a message pasted whole keeps its words.
    QString link = text.left(at);
    // Scans back from the marker to the nearest white space: "join us at erp.example.kz/join/x"
    // leaves "erp.example.kz".
    for (qsizetype i = link.size() - 1; i >= 0; --i) {
        if (link.at(i).isSpace()) {
            link = link.mid(i + 1);
            break;
        }
    }
    if (link.isEmpty() || addressProblemOf(link))
        return std::nullopt;
    return serverOrigin(link);
}

} // namespace tavrik
