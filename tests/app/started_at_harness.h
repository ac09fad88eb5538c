#pragma once

#include "app/startup.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"

#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <memory>

namespace tavrik::test {

// The whole application started as on a user's computer, in `language`, its protected storage
// (and so its stored session) the harness's, its preferences fresh. The built-in address is
// never used when the stored session names the harness's site.
inline RunningApplication startAtHarness(SessionHarness &harness,
                                         const QString &language = QStringLiteral("en"))
{
    return startApplication(
        AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
        [] { return std::make_shared<MemoryPreferences>(); },
        {deviceLanguagesProvider.overrideWithValue(QStringList{language}),
         secureStoreProvider.overrideWithValue(harness.storage)});
}

} // namespace tavrik::test
