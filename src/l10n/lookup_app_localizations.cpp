/*
 * Maps a locale name to one shared, immutable message set per language, so "ru" and "ru-KZ" get
 * the same object.
 */
#include "l10n/lookup_app_localizations.h"

#include "l10n/supported_languages.h"

#include <stdexcept>

namespace tavrik {

namespace {

std::shared_ptr<const AppLocalizations> load(const QString &language)
{
    return std::make_shared<const AppLocalizations>(MessageCatalogue::fromResource(language));
}

} // namespace

std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const QString &localeName)
{
    const QString language = languageOf(localeName);
    if (language == u"en") {
        // Loaded on the first request for this language. If load() throws, the static stays unset
        // and the next call tries again.
        static const auto english = load(language);
        return english;
    }
    if (language == u"kk") {
        static const auto kazakh = load(language);
        return kazakh;
    }
    if (language == u"ru") {
        static const auto russian = load(language);
        return russian;
    }
    throw std::invalid_argument("unsupported locale \"" + localeName.toStdString() +
                                "\"; supported: en, kk, ru");
}

} // namespace tavrik
