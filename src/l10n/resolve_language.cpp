#include "l10n/resolve_language.h"

#include "l10n/supported_languages.h"

namespace tavrik {

QString resolveLanguage(const std::optional<QString> &storedLanguage,
                        const QStringList &deviceLanguages)
{
    // A hand-edited or outdated stored value that names no interface language falls through to
    // the device, as if nothing were stored.
    if (storedLanguage && isSupported(*storedLanguage))
        return languageOf(*storedLanguage);
    for (const QString &deviceLanguage : deviceLanguages) {
        if (isSupported(deviceLanguage))
            return languageOf(deviceLanguage);
    }
    return supportedLanguages().first();
}

} // namespace tavrik
