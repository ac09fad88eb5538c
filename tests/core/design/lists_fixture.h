#pragma once

#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/state.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"

#include <memory>

namespace tavrik::test {

// A themed test with a container that knows the interface language and keeps preferences in
// memory, as the list screens' containers do.
class ListsTest : public ThemedTest
{
protected:
    void useLanguage(const QString &language)
    {
        container = std::make_unique<Container>(std::vector<Override>{
            appLocalizationsProvider.overrideWithValue(lookupAppLocalizations(language)),
            sharedPreferencesProvider.overrideWithValue(preferences)});
    }

    const AppLocalizations &l10n() const { return *container->read(appLocalizationsProvider); }

    std::shared_ptr<MemoryPreferences> preferences = std::make_shared<MemoryPreferences>();
    std::unique_ptr<Container> container = std::make_unique<Container>(std::vector<Override>{
        appLocalizationsProvider.overrideWithValue(lookupAppLocalizations("en")),
        sharedPreferencesProvider.overrideWithValue(preferences)});
};

} // namespace tavrik::test
