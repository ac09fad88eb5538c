#include "core/settings/settings_controller.h"

#include "core/settings/shared_preferences_provider.h"
#include "l10n/supported_languages.h"

namespace tavrik {

AppSettings SettingsController::build(Ref &ref)
{
    const auto preferences = ref.watch(sharedPreferencesProvider);
    AppSettings settings;
    settings.themeMode = themeModeFromName(preferences->string(themeModeKey).value_or(QString()));
    // A language the interface does not have (an entry edited by hand, or written by another
    // version) reads as the device language; a regional form reads as its language.
    const QString language = preferences->string(localeKey).value_or(QString());
    if (isSupported(language))
        settings.locale = languageOf(language);
    return settings;
}

void SettingsController::setThemeMode(ThemeMode mode)
{
    setState(state().copyWith(mode));
    ref().read(sharedPreferencesProvider)->setString(themeModeKey, themeModeName(mode));
}

void SettingsController::setLocale(const std::optional<QString> &languageCode)
{
    setState({state().themeMode, languageCode});
    const auto preferences = ref().read(sharedPreferencesProvider);
    if (languageCode)
        preferences->setString(localeKey, *languageCode);
    else
        preferences->remove(localeKey);
}

NotifierProvider<SettingsController> settingsControllerProvider("settingsController");

} // namespace tavrik
