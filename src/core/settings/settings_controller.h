#pragma once

#include "core/settings/app_settings.h"
#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"

namespace tavrik {

// Keeps the theme mode and the interface language in the preferences store.
class SettingsController : public Notifier<AppSettings>
{
public:
    AppSettings build(Ref &ref) override;

    void setThemeMode(ThemeMode mode);
    // None follows the device language again.
    void setLocale(const std::optional<QString> &languageCode);
};

extern NotifierProvider<SettingsController> settingsControllerProvider;

inline const QString themeModeKey = QStringLiteral("settings.themeMode");
inline const QString localeKey = QStringLiteral("settings.locale");

} // namespace tavrik
