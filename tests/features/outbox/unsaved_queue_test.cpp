/*
 * Checks what the outbox does when its storage refuses a change: unsaved commands and removals
 * stay in memory, are reported in the snapshot, and are stored later by a timer, by saveAgain() or
 * with the next change. The tests set the pace by hand: they refuse writes, queue a command over a
 * dropped connection, allow writes again and fire the timers. Waiting and refused commands have
 * separate entries, and further tests check that a single older document is split in two and that
 * queueing then writes the waiting entry alone. Two tests repeat the main points over the
 * platform's keyring.
 */
#include "core/storage/keychain_secure_store.h"
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/outbox/domain/mutation_queued.h"

#include "features/outbox/outbox_test_support.h"
#include "support/fake_secure_store.h"
#include "support/fake_site.h"
#include "support/keyring_lock.h"
#include "support/manual_timers.h"
#include "support/private_keyring.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QScopeGuard>
#include <QUuid>

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// The queue over protected storage that refuses to store it (a locked keyring, a full disk):
// what it cannot store is said, saved once the storage takes it, and never dropped.
class UnsavedQueueTest : public ::testing::Test
{
protected:
    FakeSite site;
    FrappeClient client = clientOf(site);
    std::shared_ptr<FakeSecureStore> secure = std::make_shared<FakeSecureStore>();
    // Shared by the outboxes a test opens one after another, so what one of them stored is there
    // for the next.
    std::shared_ptr<MutationOutboxStore> store =
        std::make_shared<SecureMutationOutboxStore>(secure);
    const MutationOutboxScope anna{"https://erp.example.kz", "anna"};
    // Nothing fires until a test calls fireAll(), so the state between a refused save and the next
    // try holds still and can be checked.
    ManualTimers timers;

    std::unique_ptr<MutationOutbox> openOutbox()
    {
        auto outbox = std::make_unique<MutationOutbox>(store);
        // The callback returns the same client for any scope, so a session is at hand after a
        // change of user too.
        outbox->followSession(
            [this](const MutationOutboxScope &) -> std::optional<FrappeClient> { return client; },
            timers.timers());
        awaitTask(outbox->activate(anna));
        return outbox;
    }

    MutationQueued queueOffline(MutationOutbox &outbox, const QString &operation)
    {
        // Tests that want the command delivered later set another reply for this route first.
        site.on("POST", completeRoute, FakeReply::drop());
        try {
            awaitTask(outbox.execute(client, completePath, {{"operation", operation}}));
        } catch (const MutationQueued &queued) {
            // The exception itself is returned, since it carries both the key and whether the
            // first save succeeded.
            return queued;
        }
        throw std::logic_error("the command was not queued");
    }

    QJsonObject stored(OutboxEntry entry) const
    {
        // Goes through the outbox's own store object, where reads and writes take turns, so a
        // write already under way is finished first. Refusing writes does not stop this read, and
        // an absent entry gives an empty object.
        const auto text = awaitTask(store->read(anna, entry));
        return QJsonDocument::fromJson(text.value_or(QString()).toUtf8()).object();
    }
    QStringList storedKeys(OutboxEntry entry, const char *list) const
    {
        QStringList keys;
        for (const auto &value : stored(entry).value(list).toArray()) {
            const QJsonObject record = value.toObject();
            // A refused command is nested under "command" in its record, while a waiting one has
            // its key at the top level.
            keys.append(record.contains("command")
                            ? record.value("command").toObject().value("key").toString()
                            : record.value("key").toString());
        }
        return keys;
    }
    int writesOf(const QString &key) const
    {
        // The whole log line is compared, so writes of parts, whose keys continue after this one
        // with "#", are not counted.
        return int(std::count_if(secure->log.begin(), secure->log.end(),
                                 [&key](const QString &e) { return e == "write " + key; }));
    }
};

} // namespace

TEST_F(UnsavedQueueTest, ACommandTheStoreRefusesIsShownNotSavedAndSavedOnceTheStoreTakesIt)
{
    auto outbox = openOutbox();
    // Set after the queue has been opened, so the refusal meets the new command's save and not the
    // start.
    secure->writesRefused = true;

    const MutationQueued queued = queueOffline(*outbox, "Раскрой");
    EXPECT_FALSE(queued.saved()) << "the caller says so instead of \"waiting\"";
    ASSERT_EQ(outbox->snapshot().pendingCount(), 1);
    EXPECT_EQ(outbox->snapshot().unsaved, QSet<QString>{queued.key()});
    // The storage holds nothing of the command, so memory has the sole copy.
    EXPECT_TRUE(storedKeys(OutboxEntry::Waiting, "pending").isEmpty());

    // Tried again on the queue's own schedule, and kept in memory meanwhile.
    timers.fireAll();
    // Lets the new attempt run into its refusal; without this the check below could pass before
    // anything was tried.
    drainEvents();
    EXPECT_EQ(outbox->snapshot().unsaved, QSet<QString>{queued.key()});

    secure->writesRefused = false;
    timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().unsaved.isEmpty(); }));
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "pending"), QStringList{queued.key()});
    // Saving is not delivering: the command is stored now, but it still waits to be sent.
    EXPECT_EQ(outbox->snapshot().pendingCount(), 1);
}

TEST_F(UnsavedQueueTest, AStoreThatTakesItAgainSavesAtTheNextChangeOrWhenAskedWithoutATimer)
{
    auto outbox = openOutbox();
    secure->writesRefused = true;
    const MutationQueued first = queueOffline(*outbox, "first");
    secure->writesRefused = false;

    // Asked for when the window comes back to the front (the keyring unlocked meanwhile).
    outbox->saveAgain();
    // saveAgain() is not awaited, so the result is polled for.
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().unsaved.isEmpty(); }));
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "pending"), QStringList{first.key()});

    secure->writesRefused = true;
    const MutationQueued second = queueOffline(*outbox, "second");
    EXPECT_EQ(outbox->snapshot().unsaved, QSet<QString>{second.key()});
    secure->writesRefused = false;
    // A save writes the whole waiting list, so storing the third command stores the second one
    // too, with no timer and no request to save.
    const MutationQueued third = queueOffline(*outbox, "third");
    EXPECT_TRUE(third.saved());
    EXPECT_TRUE(outbox->snapshot().unsaved.isEmpty());
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "pending"),
              (QStringList{first.key(), second.key(), third.key()}));
}

TEST_F(UnsavedQueueTest, ADeliveredCommandWhoseRemovalFailedIsRemovedOnceTheStoreTakesIt)
{
    auto outbox = openOutbox();
    // Queued while the storage still accepts writes, so there is a stored copy whose removal can
    // be refused next.
    const MutationQueued queued = queueOffline(*outbox, "Раскрой");
    secure->writesRefused = true;
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
    awaitTask(outbox->retryPending(client));
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    // Still stored under its own key: a start now would send it again under that key only.
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "pending"), QStringList{queued.key()});

    secure->writesRefused = false;
    timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return storedKeys(OutboxEntry::Waiting, "pending").isEmpty(); }));
    outbox.reset();
    // From here on the site records what the restarted outbox sends. Had the removal not been
    // stored, the command would come back with the start.
    site.clearRequests();
    auto restarted = openOutbox();
    EXPECT_TRUE(restarted->snapshot().isEmpty());
    EXPECT_TRUE(site.requests().isEmpty());
}

// Signing out, a refused session, another user signing in: the queue changes its user, and what
// the store did not hold goes on to its own user's store, never into the next user's.
TEST_F(UnsavedQueueTest, AnUnsavedCommandStaysWithItsUserAcrossSignOutAndAnotherUser)
{
    const MutationOutboxScope boris{"https://erp.example.kz", "boris"};
    auto outbox = openOutbox();
    secure->writesRefused = true;
    const MutationQueued queued = queueOffline(*outbox, "Раскрой");
    ASSERT_FALSE(queued.saved());

    awaitTask(outbox->activate(std::nullopt)); // signed out
    EXPECT_EQ(outbox->snapshot().unsavedWork(), (UnsavedWork{.commands = 1}))
        << "closing and signing out ask first: it is lost if the application ends";
    awaitTask(outbox->activate(boris));
    // Two separate views: the pending list belongs to the active user, while the count of unsaved
    // work still includes what the former user left.
    EXPECT_TRUE(outbox->snapshot().pending.isEmpty());
    EXPECT_EQ(outbox->snapshot().unsavedWorkCount(), 1);

    // Boris is active while this save runs, yet it must go to Anna's entry, which is the one
    // storedKeys() reads.
    secure->writesRefused = false;
    timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().unsavedWorkCount() == 0; }));
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "pending"), QStringList{queued.key()});
    EXPECT_TRUE(outbox->snapshot().pending.isEmpty()) << "never in another user's queue";

    outbox.reset();
    auto restarted = openOutbox();
    ASSERT_EQ(restarted->snapshot().pendingCount(), 1);
    EXPECT_EQ(restarted->snapshot().pending.first().key, queued.key());
}

// Back before the store took it: the command is in its user's queue again, and then stored.
TEST_F(UnsavedQueueTest, AnUnsavedCommandComesBackWithItsUser)
{
    const MutationOutboxScope boris{"https://erp.example.kz", "boris"};
    auto outbox = openOutbox();
    secure->writesRefused = true;
    const MutationQueued queued = queueOffline(*outbox, "Раскрой");
    awaitTask(outbox->activate(boris));
    awaitTask(outbox->activate(anna));
    // The storage never took the command, so it can only have been kept in memory through both
    // changes of user.
    ASSERT_EQ(outbox->snapshot().pendingCount(), 1);
    EXPECT_EQ(outbox->snapshot().pending.first().key, queued.key());
    EXPECT_EQ(outbox->snapshot().unsaved, QSet<QString>{queued.key()});

    secure->writesRefused = false;
    outbox->saveAgain();
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().unsavedWorkCount() == 0; }));
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "pending"), QStringList{queued.key()});
}

// A delivered command whose removal the store did not take is unsaved work (asked about before
// the window closes or the user signs out), and never sent again: not after the user comes
// back, not after a restart once the removal has landed.
TEST_F(UnsavedQueueTest, ADeliveredCommandWhoseRemovalWasNotSavedIsNotSentAgain)
{
    const MutationOutboxScope boris{"https://erp.example.kz", "boris"};
    auto outbox = openOutbox();
    // Both commands are saved at this point, so the storage goes on holding them when their
    // removal is refused.
    const MutationQueued first = queueOffline(*outbox, "first");
    const MutationQueued second = queueOffline(*outbox, "second");
    secure->writesRefused = true;
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
    awaitTask(outbox->retryPending(client));
    EXPECT_TRUE(outbox->snapshot().isEmpty());
    // The lists on view are empty, but the keys are remembered until the storage has let go of
    // them.
    EXPECT_EQ(outbox->snapshot().unsavedRemovals, (QSet<QString>{first.key(), second.key()}));
    // Not lost if the application ends: brought back, and sent again under their keys.
    EXPECT_EQ(outbox->snapshot().unsavedWork(), (UnsavedWork{.removals = 2}));

    awaitTask(outbox->activate(boris));
    EXPECT_EQ(outbox->snapshot().unsavedWork(), (UnsavedWork{.removals = 2}));
    // The stored queue still contains both commands when it is read again. The remembered removals
    // must take them out, or the retry below would send them a second time.
    awaitTask(outbox->activate(anna));
    site.clearRequests();
    EXPECT_TRUE(outbox->snapshot().pending.isEmpty());
    awaitTask(outbox->retryPending(client));
    EXPECT_TRUE(site.requests().isEmpty());
    // A retry without anything to send must not clear the removals, because they are still not
    // stored.
    EXPECT_EQ(outbox->snapshot().unsavedWorkCount(), 2);

    secure->writesRefused = false;
    outbox->saveAgain();
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().unsavedWorkCount() == 0; }));
    EXPECT_TRUE(storedKeys(OutboxEntry::Waiting, "pending").isEmpty());
    outbox.reset();
    // This outbox knows nothing of the remembered removals. It has nothing to send because the
    // stored queue is now empty.
    auto restarted = openOutbox();
    awaitTask(restarted->retryPending(client));
    EXPECT_TRUE(restarted->snapshot().isEmpty());
    EXPECT_TRUE(site.requests().isEmpty());
}

// The user changes while a new command's first save is under way, and that save fails: the
// caller is told it is not saved.
TEST(UnsavedQueueSwitchTest, ASaveFailingAcrossAUserSwitchIsReportedUnsaved)
{
    const MutationOutboxScope anna{"https://erp.example.kz", "anna"};
    const MutationOutboxScope boris{"https://erp.example.kz", "boris"};
    FakeSite site;
    auto store = std::make_shared<ControlledOutboxStore>();
    MutationOutbox outbox(store);
    awaitTask(outbox.activate(anna));
    // Activation has finished before the gate closes. The new command's write then hangs at the
    // gate, which leaves time to change the user in the middle of it; `failingWrites` makes it
    // fail once it is let through.
    store->writesReleased.close();
    store->failingWrites = true;

    // The outer optional tells "not finished yet" from an outcome of false. It is shared because
    // the coroutine fills it in later and may outlast the local variables.
    auto outcome = std::make_shared<std::optional<bool>>();
    // Everything is passed as a parameter, since parameters are kept in the coroutine's frame
    // while captures would live in the lambda object. The queue goes by reference and must outlive
    // the coroutine.
    auto executing = [](MutationOutbox &queue, FrappeClient client,
                        std::shared_ptr<std::optional<bool>> saved) -> QCoro::Task<> {
        try {
            co_await queue.execute(client, completePath, {{"operation", "Раскрой"}});
        } catch (const MutationQueued &queued) {
            *saved = queued.saved();
        }
    };
    // Runs as far as the held write and returns. The task is not kept; the coroutine goes on by
    // itself when the gate opens.
    executing(outbox, clientOf(site), outcome);
    // Not awaited, so the change of user begins while the write is still held.
    outbox.activate(boris);
    store->writesReleased.open();
    ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); }));
    EXPECT_EQ(*outcome, std::optional<bool>(false));
    // The user changed before the command was sent, so nothing may reach the site.
    EXPECT_TRUE(site.requests().isEmpty());
}

TEST_F(UnsavedQueueTest, ARefusedCommandIsKeptWithTheWaitingOnesUntilItsOwnEntryTakesIt)
{
    auto outbox = openOutbox();
    const MutationQueued queued = queueOffline(*outbox, "Раскрой");
    // The entry for refused commands alone turns writes down; the waiting entry keeps working.
    secure->refusedKeys = {outboxEntryKey(anna, OutboxEntry::Refused)};
    // An error answered by the server is a decision, not a lost connection, so the retry moves the
    // command from the waiting list to the refused one.
    site.on("POST", completeRoute,
            FakeReply::failure(417, "ValidationError", {"Количество больше плана"}));
    awaitTask(outbox->retryPending(client));
    drainEvents();
    ASSERT_EQ(outbox->snapshot().rejectedCount(), 1);
    EXPECT_TRUE(outbox->snapshot().unsaved.isEmpty()) << "the waiting entry holds it meanwhile";
    // The waiting entry carries the command in a "rejected" list of its own. A restart at this
    // point would find it there, marked as refused and not as waiting.
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "rejected"), QStringList{queued.key()});
    EXPECT_TRUE(storedKeys(OutboxEntry::Waiting, "pending").isEmpty());

    secure->refusedKeys.clear();
    timers.fireAll();
    ASSERT_TRUE(waitUntil(
        [&] { return storedKeys(OutboxEntry::Refused, "rejected") == QStringList{queued.key()}; }));
    // Once its own entry has the command, the waiting entry drops its copy, so it does not stay
    // stored twice.
    ASSERT_TRUE(waitUntil([&] { return storedKeys(OutboxEntry::Waiting, "rejected").isEmpty(); }));
}

namespace {

// A queue stored by an earlier version as one document: one waiting command and this many
// refused ones, each some 700 bytes with the server's reason, as the refused ones of a working
// week are.
OutboxDocument earlierDocument(int refused)
{
    OutboxDocument earlier;
    // For `refused` = 0 this is the whole document, and the refused entry has nothing to take
    // over.
    earlier.pending.append({"waiting-1", completePath, {{"operation", "Кромка"}}});
    for (int i = 0; i < refused; ++i)
        earlier.rejected.append({{"refused-" + QString::number(i),
                                  completePath,
                                  {{"operation", "Операция " + QString::number(i)},
                                   {"work_order", "MFG-WO-2026-0" + QString::number(i)},
                                   {"note", QString(400, QChar(u'x'))}}},
                                 QString("Количество больше, чем осталось по плану операции")});
    return earlier;
}

} // namespace

// A queue stored by an earlier version as one document, with this many refused commands.
class RefusedAlongsideTest : public UnsavedQueueTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(RefusedAlongsideTest, ASendWritesOnlyTheWaitingCommands)
{
    const OutboxDocument earlier = earlierDocument(GetParam());
    // Written past the outbox as one document. With 200 refused commands of some 700 bytes it
    // comes to about 140,000 bytes, which is at least 55 entries of up to 2,560 bytes.
    awaitTask(store->write(anna, OutboxEntry::Waiting, QString::fromUtf8(earlier.encode())), 60000);

    auto outbox = openOutbox();
    // Opening must show both lists as they were, whether or not the split has happened yet.
    EXPECT_EQ(outbox->snapshot().pending, earlier.pending);
    EXPECT_EQ(outbox->snapshot().rejected, earlier.rejected);
    // Split: the refused commands in their own entry, the waiting ones alone in theirs.
    ASSERT_TRUE(waitUntil(
        [&] { return storedKeys(OutboxEntry::Refused, "rejected").size() == GetParam(); }, 60000));
    ASSERT_TRUE(waitUntil([&] { return storedKeys(OutboxEntry::Waiting, "rejected").isEmpty(); }));
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "pending"), QStringList{"waiting-1"});

    // The split is complete, so the log now receives just what queueing one command writes.
    secure->log.clear();
    const MutationQueued queued = queueOffline(*outbox, "Раскрой");
    EXPECT_TRUE(queued.saved());
    // Two waiting commands fit one entry, so the save is a single write to the scope's key without
    // parts. The figure must be the same for 0, 60 and 200 refused commands; if they were still in
    // this document, 200 of them would mean dozens of writes.
    EXPECT_EQ(secure->log.filter("write ").size(), 1) << secure->log.join(", ").toStdString();
    EXPECT_EQ(writesOf(anna.storageKey()), 1);
    EXPECT_EQ(storedKeys(OutboxEntry::Waiting, "pending"),
              (QStringList{"waiting-1", queued.key()}));
}

INSTANTIATE_TEST_SUITE_P(Refused, RefusedAlongsideTest, ::testing::Values(0, 60, 200));

// The same over the platform's real protected storage, locked the way a user's keyring is, only
// in the private keyring session of scripts/test, which requires this to pass.
TEST(UnsavedQueueKeyringTest, ACommandQueuedWhileTheKeyringIsLockedIsSavedOnceItIsUnlocked)
{
    if (!inPrivateKeyringOrSkipped())
        return;
    const KeyringTurn turn;
    FakeSite site;
    const FrappeClient client = clientOf(site);
    site.on("POST", completeRoute, FakeReply::drop());
    auto keychain = std::make_shared<KeychainSecureStore>(
        "TAVRIK Zivi tests " + QUuid::createUuid().toString(QUuid::WithoutBraces));
    auto store = std::make_shared<SecureMutationOutboxStore>(keychain);
    const MutationOutboxScope anna{"https://erp.example.kz", "anna@tavrik.kz"};
    ManualTimers timers;
    MutationOutbox outbox(store);
    // The callback refers to `client`, and the outbox uses `timers`. Both are declared before the
    // outbox and so are destroyed after it.
    outbox.followSession([&](const MutationOutboxScope &) { return std::optional(client); },
                         timers.timers());
    // The queue is opened while the keyring can still be read; the lock comes after that and meets
    // the save.
    awaitTask(outbox.activate(anna));

    ASSERT_TRUE(KeyringLock::lock());
    // Unlocks again even if an ASSERT returns early, so that later tests don't find a locked
    // keyring. On the normal path this is a second unlock.
    auto unlockAfter = qScopeGuard([] { KeyringLock::unlock(); });
    QString key;
    try {
        awaitTask(outbox.execute(client, completePath, {{"operation", "Раскрой"}}));
    } catch (const MutationQueued &queued) {
        EXPECT_FALSE(queued.saved());
        key = queued.key();
    }
    ASSERT_FALSE(key.isEmpty()) << "queued";
    EXPECT_EQ(outbox.snapshot().unsaved, QSet<QString>{key});

    ASSERT_TRUE(KeyringLock::unlock());
    timers.fireAll();
    ASSERT_TRUE(waitUntil([&] { return outbox.snapshot().unsaved.isEmpty(); }, 20000));
    const auto stored = awaitTask(store->read(anna, OutboxEntry::Waiting));
    ASSERT_TRUE(stored.has_value());
    // Compares whole commands with those in memory, so the parameters must have survived the delay
    // as well as the key.
    EXPECT_EQ(OutboxDocument::decode(*stored).pending, outbox.snapshot().pending);
    awaitTask(keychain->remove(anna.storageKey()));
}

namespace {

// Counts what reaches the platform's protected storage.
class CountedStore : public SecureStore
{
public:
    explicit CountedStore(std::shared_ptr<SecureStore> storage)
        : m_storage(std::move(storage))
    {
    }
    // The counter sits below the store that splits documents, so a document of many parts counts
    // once for each part and once for its manifest.
    int writes = 0;
    int removes = 0;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        return m_storage->read(std::move(key));
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        // Counted before the call is passed on, so a write that fails is counted as well.
        ++writes;
        return m_storage->write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) override
    {
        ++removes;
        return m_storage->remove(std::move(key));
    }

private:
    std::shared_ptr<SecureStore> m_storage;
};

class RefusedAlongsideKeyringTest : public ::testing::TestWithParam<int>
{
};

} // namespace

// Over the real keyring, where one item takes some 40 ms to write: a new command's send waits on
// one small write, however many refused commands are kept. Prints how long it waited.
TEST_P(RefusedAlongsideKeyringTest, ASendWaitsOnOneWriteOfTheWaitingCommands)
{
    if (!inPrivateKeyringOrSkipped())
        return;
    const KeyringTurn turn;
    const int refused = GetParam();
    FakeSite site;
    const FrappeClient client = clientOf(site);
    auto keychain = std::make_shared<KeychainSecureStore>(
        "TAVRIK Zivi tests " + QUuid::createUuid().toString(QUuid::WithoutBraces));
    auto counted = std::make_shared<CountedStore>(keychain);
    auto store = std::make_shared<SecureMutationOutboxStore>(counted);
    const MutationOutboxScope anna{"https://erp.example.kz", "anna@tavrik.kz"};
    // Also runs when an ASSERT returns early. Declared before the outbox, it is destroyed after
    // it, so no outbox is working on the entries when they are removed. It calls the keychain
    // directly and leaves the counters alone.
    const auto cleanUp = qScopeGuard([&] {
        awaitTask(keychain->remove(outboxEntryKey(anna, OutboxEntry::Waiting)));
        awaitTask(keychain->remove(outboxEntryKey(anna, OutboxEntry::Refused)));
    });
    const auto storedRefused = [&](OutboxEntry entry) {
        const auto text = awaitTask(store->read(anna, entry), 60000);
        // An absent entry counts as none, so the wait for the split can also end when `refused` is
        // 0 and no refused entry exists.
        return text ? OutboxDocument::decode(*text).rejected.size() : 0;
    };
    awaitTask(store->write(anna, OutboxEntry::Waiting,
                           QString::fromUtf8(earlierDocument(refused).encode())),
              60000);
    MutationOutbox outbox(store);
    awaitTask(outbox.activate(anna));
    // Read (which may outlast the store's limit), split, then left alone.
    ASSERT_TRUE(waitUntil([&] { return outbox.snapshot().rejectedCount() == refused; }, 60000));
    // Both halves are needed: the refused commands have arrived in their own entry, and the
    // waiting entry has been rewritten without them.
    ASSERT_TRUE(waitUntil(
        [&] {
            return storedRefused(OutboxEntry::Refused) == refused &&
                   storedRefused(OutboxEntry::Waiting) == 0;
        },
        60000));
    // Lets work still queued after the split run now, so that it is not counted with the command
    // below.
    drainEvents();

    QElapsedTimer clock;
    // 0 ms would be a valid result, so -1 stands for "no request came".
    qint64 waited = -1;
    site.on("POST", completeRoute, [&](const RecordedRequest &) {
        // Taken as the request reaches the site, so it covers the time from calling execute() to
        // sending, including the save before it. The drop afterwards leaves the command queued,
        // which is why MutationQueued is expected.
        waited = clock.elapsed();
        return FakeReply::drop();
    });
    // Until here the counters include the setup: the large document and its split.
    counted->writes = 0;
    counted->removes = 0;
    clock.start();
    EXPECT_THROW(awaitTask(outbox.execute(client, completePath, {{"operation", "Раскрой"}})),
                 MutationQueued);
    ASSERT_GE(waited, 0) << "sent";
    std::printf("[  figure  ] with %d refused commands, a new command's send waited %lld ms on "
                "its save (%d keyring writes, %d removals)\n",
                refused, static_cast<long long>(waited), counted->writes, counted->removes);
    // The waiting command and the new one fit a single entry, so nothing is split and no old parts
    // are there to remove.
    EXPECT_EQ(counted->writes, 1);
    EXPECT_EQ(counted->removes, 0);
    EXPECT_LT(waited, MutationOutbox::defaultStoreTimeout.count()) << "never waits out the limit";
    EXPECT_TRUE(outbox.snapshot().unsaved.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Refused, RefusedAlongsideKeyringTest, ::testing::Values(0, 60, 200));
