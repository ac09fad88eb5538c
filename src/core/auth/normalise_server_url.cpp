#include "core/auth/normalise_server_url.h"

namespace tavrik {

QString normaliseServerUrl(const QString &address)
{
    QString normalised = address.trimmed();
    // White space before a removed "/" would end the address otherwise ("erp.tavrik.kz /"),
    // and the next normalising would change it again.
    while (normalised.endsWith(QLatin1Char('/'))) {
        normalised.chop(1);
        normalised = normalised.trimmed();
    }
    if (normalised.isEmpty())
        return normalised;
    // A scheme typed in capitals is a scheme too; URLs read it without regard to case.
    if (normalised.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        normalised.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return normalised;
    return QStringLiteral("https://") + normalised;
}

} // namespace tavrik
