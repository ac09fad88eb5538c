#include "core/auth/displayed_server_address.h"

#include <QUrl>

namespace tavrik {

QString displayedServerAddress(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    const QString ascii = url.host(QUrl::FullyEncoded);
    if (!url.isValid() || ascii.isEmpty())
        return address;
    // Every host, whatever its top-level domain: the person named it in these letters.
    const QString ownLetters = QUrl::fromAce(ascii.toLatin1(), QUrl::IgnoreIDNWhitelist);
    if (ownLetters.isEmpty() || ownLetters == ascii)
        return address;
    // The host stands after "scheme://" and any user information, as written.
    const qsizetype afterScheme = address.indexOf(QLatin1String("://"));
    if (afterScheme < 0)
        return address;
    qsizetype hostStart = afterScheme + 3;
    qsizetype authorityEnd = hostStart;
    while (authorityEnd < address.size() && address.at(authorityEnd) != QLatin1Char('/') &&
           address.at(authorityEnd) != QLatin1Char('?') &&
           address.at(authorityEnd) != QLatin1Char('#'))
        ++authorityEnd;
    const qsizetype userEnd = address.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (userEnd >= hostStart)
        hostStart = userEnd + 1;
    if (QStringView(address).mid(hostStart, ascii.size()).compare(ascii, Qt::CaseInsensitive) != 0)
        return address; // written otherwise (already in its own letters): shown as it is
    return address.left(hostStart) + ownLetters + address.mid(hostStart + ascii.size());
}

} // namespace tavrik
