#pragma once

#include "app/startup.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"

#include <memory>

namespace tavrik::test {

// A check of the whole application, started as on a user's computer: its protected storage the
// harness's, its preferences fresh, the server answering anna's sign-in.
class WholeApplicationTest : public ThemedTest
{
protected:
    SessionHarness harness;
    RunningApplication running;

    void SetUp() override
    {
        ThemedTest::SetUp();
        harness.routeSignIn("sid-1", "anna@tavrik.kz");
    }
    void TearDown() override
    {
        running.window.reset();
        running.container.reset();
        ThemedTest::TearDown();
    }

    // anna's session, as the computer she signed in on keeps it.
    void storeSession() { harness.storeSession(SessionCredentials{"anna@tavrik.kz", "sid-1"}); }

    // Starts the application in `language`, over the harness's protected storage unless another
    // is given. The stored session names the harness's site: the built-in address is never used.
    void launch(const QString &language = QStringLiteral("en"),
                std::shared_ptr<SecureStore> storage = nullptr)
    {
        if (!storage)
            storage = harness.storage;
        running = startApplication(
            AppConfig{QStringLiteral("https://erp.tavrik.kz"), QStringLiteral("prod")},
            [] { return std::make_shared<MemoryPreferences>(); },
            {deviceLanguagesProvider.overrideWithValue(QStringList{language}),
             secureStoreProvider.overrideWithValue(std::move(storage))});
    }
};

} // namespace tavrik::test
