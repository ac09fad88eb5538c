/*
 * Throws until overridden, so a PreferencesStore must be installed before anything reads a
 * preference.
 */
#include "core/settings/shared_preferences_provider.h"

#include <stdexcept>

namespace tavrik {

Provider<std::shared_ptr<PreferencesStore>>
    sharedPreferencesProvider("sharedPreferences", [](Ref &) -> std::shared_ptr<PreferencesStore> {
        throw std::logic_error("override sharedPreferencesProvider");
    });

} // namespace tavrik
