/*
 * Follows a production command that could not be delivered through the running application: into
 * the queue, onto the shell's banner, into the queue's screen and up to the question asked when
 * the window closes. The fake site decides whether a command gets an answer, and the harness
 * storage decides whether the queue can be written down. Each test waits for the banner first,
 * then sets those two in a chosen order, since whether a command is unsaved, or delivered but
 * still stored, depends on when writes begin to be refused.
 */
#include "app/startup.h"
#include "core/api/http_client_providers.h"
#include "core/auth/credential_store.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/confirm_panel.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router_provider.h"
#include "core/settings/app_localizations_provider.h"
#include "core/storage/secure_store.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/domain/mutation_outbox_scope.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/mutation_outbox_banner.h"
#include "features/outbox/presentation/outbox_screen.h"
#include "features/outbox/presentation/waiting_command_card.h"
#include "features/production/data/production_command_repository.h"

#include "core/design/design_fixture.h"
#include "support/find_shown.h"
#include "support/memory_preferences.h"
#include "support/session_harness.h"
#include "whole_application_test.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The whole application, signed in: the shell shows the queue's banner, which opens its screen.
class CommandQueueInShellTest : public test::WholeApplicationTest
{
protected:
    // The session is stored before the launch, so the application comes up signed in and shows the
    // shell that holds the banner.
    void SetUp() override
    {
        WholeApplicationTest::SetUp();
        storeSession();
        launch();
    }

    // Looked up anew at each call and null until the shell is built, which is why each test waits
    // for it before using it.
    MutationOutboxBanner *banner() const
    {
        return running.window->findChild<MutationOutboxBanner *>();
    }

    // What the question says, below its title.
    static QString messageOf(const ConfirmPanel &panel)
    {
        // Every text block except the title is joined, one per line, so comparing the result with
        // the expected message also fails when the panel says anything more.
        QStringList texts;
        for (const TextBlock *block : panel.findChildren<TextBlock *>()) {
            if (block->text() != "Close with unsaved commands?")
                texts.append(block->text());
        }
        return texts.join('\n');
    }
};

} // namespace

TEST_F(CommandQueueInShellTest, TheBannerAboveTheBranchPagesOpensTheQueue)
{
    ASSERT_TRUE(waitUntil([&] { return banner() != nullptr; })) << "the shell is shown";
    EXPECT_FALSE(banner()->isVisible());

    // The connection is dropped without an answer, which makes the command one to keep and send
    // later rather than one the site refused.
    harness.site.on("POST", "/api/method/tavrik_manufacturing.api.production.complete_operation",
                    FakeReply::drop());
    const auto repository = running.container->read(productionCommandRepositoryProvider);
    // MutationQueued is how the caller learns that the command was kept for later; an ordinary
    // return would mean that the site had carried it out.
    EXPECT_THROW(awaitTask(repository->completeOperation("Раскрой", "WO-7", 3, 0)), MutationQueued);
    ASSERT_TRUE(waitUntil([&] { return banner()->isVisible(); }));
    EXPECT_EQ(banner()->findChild<QLabel *>("outboxBannerPending")->text(),
              "1 command waiting to send");

    QTest::mouseClick(banner()->findChild<QLabel *>("outboxBannerPending"), Qt::LeftButton);
    const Router &router = *running.container->read(routerProvider);
    // Checked right after the click, without a wait: the location changes within the press, while
    // the screen itself is waited for below.
    EXPECT_EQ(router.currentLocation().toString(), "/outbox");
    OutboxScreen *screen = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        screen = running.window->findChild<OutboxScreen *>();
        return screen && screen->isVisible();
    }));
    EXPECT_EQ(screen->findChildren<WaitingCommandCard *>().size(), 1);
    // Start-up hands the queue's screen the production feature's own wording of the command.
    const auto *title = screen->findChild<TextBlock *>("outboxCommandTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Operation: Раскрой");
}

// The keyring locked while the user works: the queued command is said to be not saved, closing
// asks first, and coming back to the window after unlocking it saves the command.
TEST_F(CommandQueueInShellTest, ACommandTheComputerCannotStoreIsSaidAndClosingAsksFirst)
{
    ASSERT_TRUE(waitUntil([&] { return banner() != nullptr; })) << "the shell is shown";
    // Refused before the command is given, so the command is never written down and lives only in
    // the running application.
    harness.storage->writesRefused = true;
    harness.site.on("POST", "/api/method/tavrik_manufacturing.api.production.complete_operation",
                    FakeReply::drop());
    const auto repository = running.container->read(productionCommandRepositoryProvider);
    EXPECT_THROW(awaitTask(repository->completeOperation("Раскрой", "WO-7", 3, 0)), MutationQueued);
    // The label exists while it is hidden, so one pointer serves both waits: for it to appear now
    // and to disappear after the keyring is unlocked.
    auto *notSaved = banner()->findChild<QLabel *>("outboxBannerNotSaved");
    ASSERT_TRUE(waitUntil([&] { return notSaved->isVisible(); }));
    EXPECT_EQ(notSaved->text(), "1 command is not saved on this computer");
    EXPECT_EQ(banner()->accent(), ThemeHost::current().statusColors().danger);

    // close() returns false because the window turns the close down and asks instead; the panel
    // comes up afterwards and has to be waited for.
    EXPECT_FALSE(running.window->close());
    ConfirmPanel *panel = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (panel = findShown<ConfirmPanel>()) != nullptr; }));
    EXPECT_EQ(panel->confirmButton()->text(), "Close anyway");
    EXPECT_EQ(messageOf(*panel), "1 command is not saved on this computer: it is lost if the "
                                 "application closes before it is saved. Keep it open, and saving "
                                 "is tried again.");
    // Cancelling must take the question away and leave the window open, with the command still
    // waiting to be saved.
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return findShown<ConfirmPanel>() == nullptr; }));
    EXPECT_TRUE(running.window->isVisible());

    // Unlocked, and back in the window: saved, and the window closes without a question.
    harness.storage->writesRefused = false;
    // Emitted by hand in place of the user coming back to the window. Writes have to be accepted
    // again by now, since this signal is what sets off the new attempt to save.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(waitUntil([&] { return !notSaved->isVisible(); }));
    // The storage key is made from the site and the user, so this also shows that the command was
    // saved for the account that gave it.
    EXPECT_TRUE(harness.storage->entries.contains(
        MutationOutboxScope{harness.site.url(), "anna@tavrik.kz"}.storageKey()));
    // With nothing left unsaved the same call now returns true and closes the window at once.
    EXPECT_TRUE(running.window->close());
    EXPECT_FALSE(running.window->isVisible());
}

// The other answer to the question: confirming closes the window even though the command was never
// stored.
TEST_F(CommandQueueInShellTest, ClosingAnywayLeavesWithTheUnsavedCommand)
{
    ASSERT_TRUE(waitUntil([&] { return banner() != nullptr; })) << "the shell is shown";
    harness.storage->writesRefused = true;
    harness.site.on("POST", "/api/method/tavrik_manufacturing.api.production.complete_operation",
                    FakeReply::drop());
    const auto repository = running.container->read(productionCommandRepositoryProvider);
    EXPECT_THROW(awaitTask(repository->completeOperation("Раскрой", "WO-7", 3, 0)), MutationQueued);

    // The first close is refused here too, whatever the user answers later; it is the press on the
    // confirm button that makes the window go.
    EXPECT_FALSE(running.window->close());
    ConfirmPanel *panel = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (panel = findShown<ConfirmPanel>()) != nullptr; }));
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    // Waited for, as the window may close only after the click has returned.
    ASSERT_TRUE(waitUntil([&] { return !running.window->isVisible(); }));
}

// A delivered command whose removal the keyring did not take is not lost: closing now, it comes
// back at the next start and is sent again under its key. The question says that, not that it
// is lost.
TEST_F(CommandQueueInShellTest, ClosingWithADeliveredCommandStillStoredSaysItComesBack)
{
    ASSERT_TRUE(waitUntil([&] { return banner() != nullptr; })) << "the shell is shown";
    const QString route = "/api/method/tavrik_manufacturing.api.production.complete_operation";
    harness.site.on("POST", route, FakeReply::drop());
    const auto repository = running.container->read(productionCommandRepositoryProvider);
    EXPECT_THROW(awaitTask(repository->completeOperation("Раскрой", "WO-7", 3, 0)), MutationQueued);
    // The command was queued while writes were still accepted, so it is in the storage. Refusing
    // them only from here on leaves that stored copy in place when the delivery tries to remove
    // it.
    harness.storage->writesRefused = true;
    // Takes the place of the dropped connection on the same route, so the next attempt succeeds.
    harness.site.on("POST", route, FakeReply::message(QJsonObject{{"status", "completed"}}));
    const auto outbox = running.container->read(mutationOutboxProvider);
    awaitTask(outbox->retryPending(running.container->read(frappeClientProvider)));
    // The queue in memory is empty, so the question that follows can only be about the copy left
    // in the storage, not about a command still waiting.
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().isEmpty(); }));

    EXPECT_FALSE(running.window->close());
    ConfirmPanel *panel = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (panel = findShown<ConfirmPanel>()) != nullptr; }));
    EXPECT_EQ(messageOf(*panel),
              "1 command already sent or removed is still stored: if the application closes "
              "before that is saved, it comes back at the next start (a sent command is sent "
              "again and carried out only once). Keep it open, and saving is tried again.");
    // Closing is still allowed once the user has read the message; the stored copy does not hold
    // the window open.
    QTest::mouseClick(panel->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !running.window->isVisible(); }));
}
