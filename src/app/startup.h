#pragma once

#include "app/tavrik_rodo_app.h"
#include "core/config/app_config.h"
#include "core/settings/preferences_store.h"
#include "core/state/container.h"

#include <functional>
#include <memory>

namespace tavrik {

class LocationOpener;

// What start-up leaves running: the container of providers and the window built on it.
struct RunningApplication
{
    std::unique_ptr<Container> container;
    std::unique_ptr<TavrikRodoApp> window;
    // Opens locations given from outside (the command line, a later start); owned by the window.
    LocationOpener *locations = nullptr;
};

using PreferencesLoader = std::function<std::shared_ptr<PreferencesStore>()>;

// Validates the configuration (std::logic_error with the reason when it cannot serve), then
// loads the preferences, creates the container with its overrides and retry policy, and shows
// the window where it stood last time (or fitting its screen). Nothing is loaded or shown for a
// configuration that fails.
RunningApplication startApplication(const AppConfig &config,
                                    const PreferencesLoader &loadPreferences,
                                    std::vector<Override> testOverrides = {});

} // namespace tavrik
