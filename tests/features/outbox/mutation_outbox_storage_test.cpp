/*
 * Runs a MutationOutbox over a store whose reads and writes can be held back or made to fail, then
 * compares what the outbox holds in memory, what the store holds and what was logged. The fixture
 * puts one waiting command of anna's into the store beforehand, so a lost or overwritten stored
 * queue shows up as a missing "stored-1". A test sets the store's behaviour, activates the outbox
 * for anna and queues more commands by dropping their connections. Since saves and late reads can
 * finish after a call returns, the tests wait for the store's counters or drain events before they
 * judge it.
 */
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/domain/mutation_queued.h"

#include "features/outbox/outbox_test_support.h"
#include "support/debug_log.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;
using namespace std::chrono_literals;

namespace {

// How the outbox copes with a store that is slow, fails, or cannot be read.
class MutationOutboxStorageTest : public ::testing::Test
{
protected:
    FakeSite site;
    FrappeClient client = clientOf(site);
    // Shared with the outbox, so a test can hold, fail or release the store while the outbox is
    // using it.
    std::shared_ptr<ControlledOutboxStore> store = std::make_shared<ControlledOutboxStore>();
    const MutationOutboxScope anna{"https://erp.example.kz", "anna"};
    const PendingMutation storedCommand{"stored-1", completePath, {{"operation", "Кромка"}}};
    DebugLog debug;

    // Matches part of a line, so the tests need not know what else the log puts around the text.
    bool logged(const QString &text) const { return debug.lines().filter(text).size() > 0; }

    MutationOutboxStorageTest()
    {
        store->documents.insert(anna.storageKey(),
                                QString::fromUtf8(OutboxDocument{{storedCommand}, {}}.encode()));
    }

    std::unique_ptr<MutationOutbox> makeOutbox()
    {
        // No scope is given here, so a test can still close a gate or set failures before activate
        // starts reading. The 50 ms is how long the outbox waits for a slow store before going on.
        return std::make_unique<MutationOutbox>(store, std::nullopt, 50ms);
    }

    bool executeOffline(MutationOutbox &outbox, const QString &operation)
    {
        // Returns true only for MutationQueued and false for a reply; another exception passes
        // through and fails the test.
        site.on("POST", completeRoute, FakeReply::drop());
        try {
            awaitTask(outbox.execute(client, completePath, {{"operation", operation}}));
        } catch (const MutationQueued &) {
            return true;
        }
        return false;
    }

    QStringList storedKeys() const
    {
        QStringList keys;
        for (const auto &entry : store->document(anna).value("pending").toArray())
            keys.append(entry.toObject().value("key").toString());
        return keys;
    }
};

QStringList keysOf(const OutboxSnapshot &snapshot)
{
    QStringList keys;
    for (const auto &command : snapshot.pending)
        keys.append(command.key);
    return keys;
}

} // namespace

TEST_F(MutationOutboxStorageTest, ASlowSaveDelaysTheSendByTheLimitAndStillLandsInOrder)
{
    auto outbox = makeOutbox();
    awaitTask(outbox->activate(anna));
    // Closed only after the activation, so the restore finishes and just the saves of the coming
    // command are held.
    store->writesReleased.close();
    site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));

    QElapsedTimer elapsed;
    elapsed.start();
    awaitTask(outbox->execute(client, completePath, {{"operation", "Раскрой"}}));
    // Two waits of 50 ms make about 100 ms; the bound of 90 leaves room for timers that fire
    // slightly early.
    EXPECT_GE(elapsed.elapsed(), 90) << "two saves, each waited for up to 50 ms";
    EXPECT_LT(elapsed.elapsed(), 1500);
    EXPECT_EQ(site.requests().size(), 1);
    EXPECT_TRUE(logged("saving took longer than 50 ms"));

    store->writesReleased.open();
    ASSERT_TRUE(waitUntil([&] { return store->writes == 2; }));
    // The first save holds "stored-1" and the new command, the second only "stored-1". Two keys
    // here would mean the older save landed last.
    EXPECT_EQ(storedKeys(), QStringList{storedCommand.key}) << "the later save lands last";
}

TEST_F(MutationOutboxStorageTest, ASlowReadIsTakenWhenItArrivesAndNothingIsOverwrittenMeanwhile)
{
    auto outbox = makeOutbox();
    store->readsReleased.close();
    awaitTask(outbox->activate(anna)); // gives up waiting after 50 ms
    EXPECT_TRUE(logged("reading the stored queue took longer than 50 ms"));

    // The command is accepted although the stored queue is unknown. Saving now would replace
    // "stored-1" with a queue that lacks it.
    ASSERT_TRUE(executeOffline(*outbox, "Раскрой"));
    const QString queuedKey = outbox->snapshot().pending.last().key;
    EXPECT_EQ(store->writes, 0) << "the stored queue has not been seen yet";

    store->readsReleased.open();
    ASSERT_TRUE(waitUntil([&] { return store->writes == 1; }));
    // The stored command goes in front although it was read after the new one was queued, so the
    // older command keeps its turn.
    EXPECT_EQ(keysOf(outbox->snapshot()), (QStringList{storedCommand.key, queuedKey}));
    EXPECT_EQ(storedKeys(), (QStringList{storedCommand.key, queuedKey}));
}

TEST_F(MutationOutboxStorageTest, AStoreThatCannotBeReadIsNeverOverwritten)
{
    // Both entries, at the restore and at the first attempt after it.
    store->failingReads = 4;
    auto outbox = makeOutbox();
    awaitTask(outbox->activate(anna));
    EXPECT_TRUE(logged("Command queue could not be read: the store cannot be read"));
    EXPECT_TRUE(outbox->snapshot().isEmpty());

    // The restore used two of the four failing reads and this attempt uses the other two, so there
    // is still nothing that may be written.
    ASSERT_TRUE(executeOffline(*outbox, "first"));
    // Gives a save that was wrongly started the chance to show before the count is checked.
    drainEvents();
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(storedKeys(), QStringList{storedCommand.key});

    // The next save reads again, and this time the stored queue comes in first.
    ASSERT_TRUE(executeOffline(*outbox, "second"));
    ASSERT_TRUE(waitUntil([&] { return store->writes == 1; }));
    const QStringList expected = keysOf(outbox->snapshot());
    // "stored-1", "first" and "second": the command queued during the failures was kept in memory
    // and is saved along with the later one.
    ASSERT_EQ(expected.size(), 3);
    EXPECT_EQ(expected.first(), storedCommand.key);
    EXPECT_EQ(storedKeys(), expected);
}

TEST_F(MutationOutboxStorageTest, AFailedSaveIsReportedAndTheQueueGoesOnInMemory)
{
    auto outbox = makeOutbox();
    awaitTask(outbox->activate(anna));
    store->failingWrites = true;

    ASSERT_TRUE(executeOffline(*outbox, "Раскрой"));
    EXPECT_TRUE(logged("Command queue could not be saved: the store cannot be written"));
    // The stored command and the new one; the failed save takes neither out of memory.
    EXPECT_EQ(outbox->snapshot().pendingCount(), 2);
}

TEST_F(MutationOutboxStorageTest, ADamagedQueueIsOverwrittenOnlyOnceItIsKept)
{
    // Cut off inside the array, so it does not parse and its command cannot be restored. That is
    // why later counts do not include "stored-1".
    const QString damaged = R"({"version":1,"pending":[{"key":"stored-1")";
    store->documents.insert(anna.storageKey(), damaged);
    store->failingWrites = true; // nor can it be kept aside
    auto outbox = makeOutbox();
    awaitTask(outbox->activate(anna));
    EXPECT_TRUE(logged("the damaged stored queue could not be kept"));

    ASSERT_TRUE(executeOffline(*outbox, "first"));
    drainEvents();
    EXPECT_EQ(store->documents.value(anna.storageKey()), damaged);
    EXPECT_EQ(outbox->snapshot().pendingCount(), 1);

    store->failingWrites = false;
    ASSERT_TRUE(executeOffline(*outbox, "second"));
    // The two keys belong to "first" and "second". The save that follows the end of the failures
    // also brings in the command queued during them.
    ASSERT_TRUE(waitUntil([&] { return storedKeys().size() == 2; }));
    EXPECT_EQ(storedKeys(), keysOf(outbox->snapshot()));
    EXPECT_EQ(store->documents.value(anna.storageKey() + "#damaged"), damaged);
}
