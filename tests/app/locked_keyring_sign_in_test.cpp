#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/form_field.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/keychain_secure_store.h"
#include "features/auth/presentation/failure_banner.h"
#include "features/auth/presentation/login_screen.h"

#include "support/keyring_lock.h"
#include "support/private_keyring.h"
#include "whole_application_test.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Signing in over the real keyring of the private session of scripts/test, locked after the
// application started signed out: the server lets the user in, but the sign-in cannot be kept,
// and the keyring's unlock prompt cannot be shown there, as if the user dismissed it.
class LockedKeyringSignInTest : public test::WholeApplicationTest
{
protected:
    // The run's keyring, shared with the tests running beside this one until it is locked.
    test::KeyringTurn turn;

    void SetUp() override
    {
        if (!test::inPrivateKeyringOrSkipped())
            return;
        WholeApplicationTest::SetUp();
        launch(QStringLiteral("ru"), keyring);
        ASSERT_TRUE(waitUntil([&] { return login() != nullptr; }));
        ASSERT_TRUE(KeyringLock::lock());
        locked = true;
    }
    void TearDown() override
    {
        if (locked)
            KeyringLock::unlock();
        WholeApplicationTest::TearDown();
        if (!IsSkipped()) {
            for (const QString &key :
                 {SecureCredentialStore::serverKey, SecureCredentialStore::credentialsKey})
                awaitTask(keyring->remove(key));
        }
    }

    LoginScreen *login() const { return running.window->findChild<LoginScreen *>(); }
    QString location() const
    {
        return running.container->read(routerProvider)->currentLocation().toString();
    }

    // Fills in the fake site's address and anna's sign-in, and presses «Войти».
    void signIn()
    {
        LoginScreen *page = login();
        if (!page->serverField()->isVisible())
            QTest::mouseClick(page->serverSettingsButton(), Qt::LeftButton);
        for (const auto &[field, text] :
             {std::pair{page->serverField(), harness.site.url()},
              std::pair{page->emailField(), QStringLiteral("anna@tavrik.kz")},
              std::pair{page->passwordField(), QStringLiteral("secret")}}) {
            field->edit()->setFocus();
            field->edit()->selectAll();
            QTest::keyClicks(field->edit(), text);
        }
        QTest::mouseClick(page->signInButton(), Qt::LeftButton);
    }

    // Entries of their own per test, so runs never see each other's.
    std::shared_ptr<KeychainSecureStore> keyring = std::make_shared<KeychainSecureStore>(
        "TAVRIK Zivi tests " + QUuid::createUuid().toString(QUuid::WithoutBraces));
    bool locked = false;
};

} // namespace

// The page says the keyring is locked and that unlocking it is the way on, as the splash does at
// start; unlocked, the same press signs in.
TEST_F(LockedKeyringSignInTest, SaysTheKeyringIsLockedAndSignsInOnceItIsUnlocked)
{
    signIn();
    ASSERT_TRUE(waitUntil([&] { return !login()->isBusy() && login()->failureBanner()->text(); }));
    EXPECT_EQ(harness.site.requestsTo("/api/method/login").size(), 1);
    const auto l10n = running.container->read(appLocalizationsProvider);
    EXPECT_EQ(*login()->failureBanner()->text(), l10n->errorKeyringLocked());
    EXPECT_EQ(location(), "/login");

    ASSERT_TRUE(KeyringLock::unlock());
    locked = false;
    QTest::mouseClick(login()->signInButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return location() == "/chat"; }));
    EXPECT_EQ(awaitTask(keyring->read(SecureCredentialStore::serverKey)), harness.site.url());
}
