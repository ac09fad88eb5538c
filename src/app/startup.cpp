#include "app/startup.h"

#include "core/api/retry_policy.h"
#include "core/design/theme/app_fonts.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"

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
    // After the tests' own, so a test can still replace what the session client re-sends through.
    for (Override &queue : commandQueueOverrides())
        overrides.push_back(std::move(queue));

    RunningApplication running;
    running.container = std::make_unique<Container>(std::move(overrides), retryPolicy);
    running.window = std::make_unique<TavrikRodoApp>(*running.container);
    running.window->show();
    return running;
}

} // namespace tavrik
