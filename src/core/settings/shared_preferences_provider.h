#pragma once

#include "core/settings/preferences_store.h"
#include "core/state/provider.h"

#include <memory>

namespace tavrik {

// The preferences store start-up has loaded; reading it without that override is a bug.
extern Provider<std::shared_ptr<PreferencesStore>> sharedPreferencesProvider;

} // namespace tavrik
