#include "app/startup.h"
#include "core/auth/credential_store.h"
#include "core/design/controls/text_block.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/auth/presentation/keyring_locked_notice.h"
#include "features/auth/presentation/login_screen.h"

#include "core/design/design_fixture.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"
#include "whole_application_test.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The application started while the keyring holding the stored session is locked.
struct LockedCase
{
    const char *language;
    const char *title;
    const char *tryAgain;
};

class LockedKeyringStartTest : public test::WholeApplicationTest,
                               public ::testing::WithParamInterface<LockedCase>
{
protected:
    void SetUp() override
    {
        WholeApplicationTest::SetUp();
        storeSession();
        harness.storage->readsLocked = true;
        launch(GetParam().language);
    }

    KeyringLockedNotice *notice() const
    {
        return running.window->findChild<KeyringLockedNotice *>();
    }
    QString location() const
    {
        return running.container->read(routerProvider)->currentLocation().toString();
    }
};

} // namespace

TEST_P(LockedKeyringStartTest, SaysSoAndTheSessionComesBackOnceItIsUnlocked)
{
    ASSERT_TRUE(waitUntil([&] { return notice() && notice()->isVisible(); }));
    EXPECT_EQ(notice()->findChild<TextBlock *>("keyringLockedTitle")->text(),
              QString::fromUtf8(GetParam().title));
    EXPECT_FALSE(notice()->findChild<TextBlock *>("keyringLockedMessage")->text().isEmpty());
    // Not taken for a sign-out: no sign-in page, and the stored session stays.
    drainEvents(10);
    EXPECT_EQ(location(), "/");
    EXPECT_EQ(running.window->findChild<LoginScreen *>(), nullptr);
    EXPECT_TRUE(harness.storage->entries.contains(SecureCredentialStore::credentialsKey));

    harness.storage->readsLocked = false;
    auto *tryAgain = notice()->findChild<QPushButton *>("keyringLockedTryAgain");
    EXPECT_EQ(tryAgain->text(), QString::fromUtf8(GetParam().tryAgain));
    ASSERT_TRUE(waitUntil([&] { return tryAgain->isEnabled(); }));
    QTest::mouseClick(tryAgain, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return location() == "/chat"; }));
    EXPECT_TRUE(harness.site.requestsTo("/api/method/login").isEmpty()) << "no new sign-in";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LockedKeyringStartTest,
    ::testing::Values(LockedCase{"en", "The keyring is locked", "Try again"},
                      LockedCase{"kk", "Кілттер жинағы құлыпталған", "Қайталау"},
                      LockedCase{"ru", "Связка ключей заблокирована", "Повторить"}),
    [](const auto &info) { return std::string(info.param.language); });
