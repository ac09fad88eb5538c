#include "app/startup.h"

#include "core/api/retry_policy.h"
#include "core/design/app_fonts.h"
#include "core/settings/shared_preferences_provider.h"

namespace tavrik {

RunningApplication startApplication(const AppConfig &config,
                                    const PreferencesLoader &loadPreferences,
                                    std::vector<Override> testOverrides)
{
    config.validate();
    AppFonts::load();
    std::vector<Override> overrides{sharedPreferencesProvider.overrideWithValue(loadPreferences()),
                                    appConfigProvider.overrideWithValue(config)};
    overrides.insert(overrides.end(), testOverrides.begin(), testOverrides.end());

    RunningApplication running;
    running.container = std::make_unique<Container>(std::move(overrides), retryPolicy);
    running.window = std::make_unique<TavrikRodoApp>(*running.container);
    running.window->show();
    return running;
}

} // namespace tavrik
