#include "features/auth/domain/invitation_link.h"

#include "core/navigation/routes.h"

namespace tavrik {

std::optional<QString> invitationRouteFrom(const QString &pasted)
{
    const QString text = pasted.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString marker = QStringLiteral("/join/");
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return marker + Routes::segment(text);
    QString token = text.mid(at + marker.size());
    token = token.left(token.indexOf(marker)); // left(-1) keeps everything
    token = token.left(token.indexOf(QLatin1Char('?')));
    token = token.left(token.indexOf(QLatin1Char('#')));
    return marker + token;
}

} // namespace tavrik
