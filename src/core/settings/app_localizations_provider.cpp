/*
 * Resolves the interface language from the settings' locale and the device's languages, then looks
 * up its messages. Both inputs are watched, so changing the language in the settings builds the
 * messages again without a restart.
 */
#include "core/settings/app_localizations_provider.h"

#include "core/settings/settings_controller.h"
#include "l10n/lookup_app_localizations.h"
#include "l10n/resolve_language.h"

#include <QLocale>

namespace tavrik {

Provider<QStringList> deviceLanguagesProvider("deviceLanguages", [](Ref &) {
    return QLocale::system().uiLanguages();
});

Provider<std::shared_ptr<const AppLocalizations>>
    appLocalizationsProvider("appLocalizations", [](Ref &ref) {
        const AppSettings settings = ref.watch(settingsControllerProvider);
        const QString language =
            resolveLanguage(settings.locale, ref.watch(deviceLanguagesProvider));
        return lookupAppLocalizations(language);
    });

} // namespace tavrik
