#include "l10n/supported_languages.h"

namespace tavrik {

const QStringList &supportedLanguages()
{
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("kk"),
                                       QStringLiteral("ru")};
    return languages;
}

QString languageOf(QStringView localeName)
{
    // BCP 47 separates with "-", POSIX with "_", and POSIX adds ".charset" and "@modifier".
    qsizetype end = 0;
    while (end < localeName.size() && !QStringView(u"-_.@").contains(localeName[end]))
        ++end;
    return localeName.first(end).toString().toLower();
}

bool isSupported(QStringView localeName)
{
    return supportedLanguages().contains(languageOf(localeName));
}

} // namespace tavrik
