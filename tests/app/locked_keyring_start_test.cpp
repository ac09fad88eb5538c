#include "app/startup.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/design/controls/focus_ring.h"
#include "core/design/controls/text_block.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/keychain_secure_store.h"
#include "core/storage/secure_store.h"
#include "features/auth/presentation/keyring_locked_notice.h"
#include "features/auth/presentation/login_screen.h"

#include "core/design/design_fixture.h"
#include "support/keyring_lock.h"
#include "support/keyring_unlock_requests.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/private_keyring.h"
#include "support/session_harness.h"
#include "whole_application_test.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QUuid>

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

namespace {

// The splash with the notice up, in Russian.
class LockedKeyringNoticeTest : public test::WholeApplicationTest
{
protected:
    void SetUp() override
    {
        WholeApplicationTest::SetUp();
        storeSession();
        harness.storage->readsLocked = true;
        launch(QStringLiteral("ru"));
        QApplication::setActiveWindow(running.window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(running.window.get()));
    }
};

} // namespace

// The splash is dark in both themes: what stands on it reads there at rest, under the pointer and
// with the keyboard focus ring around it.
TEST_F(LockedKeyringNoticeTest, TryAgainAndItsFocusRingReadOnTheSplashInBothThemes)
{
    QWidget &window = *running.window;
    // Built once the keyring is found locked.
    KeyringLockedNotice *notice = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        notice = window.findChild<KeyringLockedNotice *>();
        return notice && notice->isVisible();
    }));
    auto *tryAgain = notice->findChild<QPushButton *>("keyringLockedTryAgain");
    ASSERT_TRUE(waitUntil([&] { return tryAgain->isEnabled(); }));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        EXPECT_TRUE(laidOutWell(window)) << "at rest";

        QTest::mouseMove(tryAgain);
        ASSERT_TRUE(waitUntil([&] { return tryAgain->underMouse(); }));
        EXPECT_TRUE(laidOutWell(window)) << "under the pointer";
        QTest::mouseMove(&window, QPoint(1, 1));

        for (int tab = 0; tab < 10 && QApplication::focusWidget() != tryAgain; ++tab) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                            Qt::Key_Tab);
            drainEvents();
        }
        ASSERT_EQ(QApplication::focusWidget(), tryAgain);
        const FocusRing *ring = FocusRing::shownIn(&window);
        ASSERT_TRUE(ring && ring->target() == tryAgain);
        EXPECT_TRUE(laidOutWell(window)) << "with the focus ring";
        tryAgain->clearFocus();
    }
}

namespace {

// The application started over the real keyring of the private session of scripts/test, locked
// while it holds anna's session: its unlock prompt cannot be shown there, as if the user
// dismissed it.
class RealLockedKeyringStartTest : public test::WholeApplicationTest
{
protected:
    // The run's keyring, shared with the tests running beside this one until it is locked.
    test::KeyringTurn turn;

    void SetUp() override
    {
        if (!test::inPrivateKeyringOrSkipped())
            return;
        WholeApplicationTest::SetUp();
        awaitTask(keyring->write(SecureCredentialStore::serverKey, harness.site.url()));
        awaitTask(keyring->write(SecureCredentialStore::credentialsKey,
                                 QString::fromUtf8(anna.toJsonText())));
        ASSERT_TRUE(KeyringLock::lock());
        locked = true;
        ASSERT_TRUE(unlockRequests.start());
        launch(QStringLiteral("ru"), keyring);
    }
    void TearDown() override
    {
        if (locked)
            KeyringLock::unlock();
        WholeApplicationTest::TearDown();
        if (locked) {
            for (const QString &key :
                 {SecureCredentialStore::serverKey, SecureCredentialStore::credentialsKey})
                awaitTask(keyring->remove(key));
        }
    }

    KeyringLockedNotice *notice() const
    {
        return running.window->findChild<KeyringLockedNotice *>();
    }
    QPushButton *tryAgain() const
    {
        return notice()->findChild<QPushButton *>("keyringLockedTryAgain");
    }
    // The notice is up and its button can be pressed: the read it offers has ended.
    bool noticeAnswered() const
    {
        return notice() && notice()->isVisible() && tryAgain()->isEnabled();
    }
    QString location() const
    {
        return running.container->read(routerProvider)->currentLocation().toString();
    }

    const AuthCredentials anna = SessionCredentials{"anna@tavrik.kz", "sid-1"};
    // Entries of their own per test, so runs never see each other's.
    std::shared_ptr<KeychainSecureStore> keyring = std::make_shared<KeychainSecureStore>(
        "TAVRIK Zivi tests " + QUuid::createUuid().toString(QUuid::WithoutBraces));
    KeyringUnlockRequests unlockRequests;
    bool locked = false;
};

} // namespace

// The server address and the credentials are both read at start: one prompt asks for the
// keyring, then the notice says it stayed locked; each «Повторить» asks once more.
TEST_F(RealLockedKeyringStartTest, OneUnlockPromptThenTheNoticeAndOneForEachTryAgain)
{
    ASSERT_TRUE(waitUntil([&] { return noticeAnswered(); }));
    EXPECT_EQ(unlockRequests.seen(), 1);
    EXPECT_EQ(location(), "/");

    QTest::mouseClick(tryAgain(), Qt::LeftButton);
    ASSERT_TRUE(running.container->read(sessionProvider).isLoading());
    ASSERT_TRUE(waitUntil([&] { return noticeAnswered(); }));
    EXPECT_EQ(unlockRequests.seen(), 2);

    // Unlocked without a prompt, as the user's keyring manager does: the session comes back as
    // it was stored, and nothing asks for the keyring again.
    ASSERT_TRUE(KeyringLock::unlock());
    QTest::mouseClick(tryAgain(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return location() == "/chat"; }));
    EXPECT_EQ(unlockRequests.seen(), 2);
    EXPECT_TRUE(harness.site.requestsTo("/api/method/login").isEmpty()) << "no new sign-in";
}
