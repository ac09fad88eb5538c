/*
 * Opens an outbox over a stored queue that is damaged or out of reach, and checks what becomes of
 * the stored commands and of a new one queued meanwhile. The fixture stores three commands as a
 * split document, the case's `cause` spoils the fake storage, and a dropped request then queues
 * the new command. `damaged` decides what is expected next: a damaged queue is copied to recovery
 * keys and a new one begun, while an unreachable one is left untouched until it answers and is
 * then merged. The outboxes of a test share `secure`, so opening another one stands for a restart.
 */
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/outbox/domain/mutation_queued.h"

#include "features/outbox/outbox_test_support.h"
#include "support/debug_log.h"
#include "support/fake_secure_store.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace tavrik::test::troubled_outbox_store_test {

using namespace std::chrono_literals;

// Lives outside the fixture because the case lambdas and part() need its storage key as well.
const MutationOutboxScope anna{"https://erp.example.kz", "anna"};

// Something wrong with protected storage: either the stored queue is damaged for good, or the
// storage cannot be reached for a while.
struct TroubleCase
{
    const char *name;
    // GoogleTest finds this when it prints a parameter; otherwise it would show the struct as raw
    // bytes.
    friend void PrintTo(const TroubleCase &c, std::ostream *out) { *out << c.name; }
    // Runs after the fixture has stored the queue and before the outbox opens it.
    std::function<void(FakeSecureStore &)> cause;
    // True expects a kept copy and a fresh queue, false expects no write until the storage
    // answers.
    bool damaged;
    // These are indexes into the fixture's storedKeys, so {0} means that "stored-0" alone can be
    // shown.
    QList<int> readBack = {}; // the stored commands that can still be read of a damaged queue
};

QString part(int index)
{
    // The generation is 1 because the fixture's single write is the first one to this storage.
    return SecureMutationOutboxStore::partKey(anna.storageKey(), 1, index);
}

QStringList keysOf(const QList<PendingMutation> &commands)
{
    QStringList keys;
    for (const PendingMutation &command : commands)
        keys.append(command.key);
    return keys;
}

class TroubledOutboxStoreTest : public ::testing::TestWithParam<TroubleCase>
{
protected:
    FakeSite site;
    FrappeClient client = clientOf(site);
    std::shared_ptr<FakeSecureStore> secure = std::make_shared<FakeSecureStore>();
    DebugLog debug;
    QStringList storedKeys;

    TroubledOutboxStoreTest()
    {
        // Three commands whose document is split into parts.
        OutboxDocument document;
        for (int i = 0; i < 3; ++i) {
            // Three notes of 1,500 one-byte letters make more than 4,500 bytes, enough for the
            // parts 0, 1 and 2 that the cases work on.
            document.pending.append({QStringLiteral("stored-%1").arg(i),
                                     completePath,
                                     {{"operation", "Кромка"}, {"note", QString(1500, 'n')}}});
            storedKeys.append(document.pending.last().key);
        }
        // A store used for this write alone, so the outbox under test knows the queue from the
        // storage and not from a store that wrote it.
        SecureMutationOutboxStore writer(secure);
        awaitTask(writer.write(anna, OutboxEntry::Waiting, QString::fromUtf8(document.encode())));
    }

    // A new outbox over a new store, as after a restart.
    std::unique_ptr<MutationOutbox> start(std::chrono::milliseconds storeTimeout)
    {
        auto outbox = std::make_unique<MutationOutbox>(
            std::make_shared<SecureMutationOutboxStore>(secure), std::nullopt, storeTimeout);
        awaitTask(outbox->activate(anna));
        return outbox;
    }

    QString executeOffline(MutationOutbox &outbox, const QString &operation)
    {
        // The lost connection makes execute() throw MutationQueued, and the new command is then
        // the last of the pending ones. If nothing is thrown, the test is marked as failed and
        // gets an empty key.
        site.on("POST", completeRoute, FakeReply::drop());
        try {
            awaitTask(outbox.execute(client, completePath, {{"operation", operation}}));
        } catch (const MutationQueued &) {
            return outbox.snapshot().pending.last().key;
        }
        ADD_FAILURE() << "the command was not queued";
        return {};
    }

    // The waiting commands stored for Anna, as a new store reads them; none when it cannot.
    std::optional<QStringList> storedPending()
    {
        SecureMutationOutboxStore reader(secure);
        try {
            const auto text = awaitTask(reader.read(anna, OutboxEntry::Waiting));
            return keysOf(OutboxDocument::decode(text.value_or(QString())).pending);
        } catch (const std::exception &) {
            // Failures to read and to decode both end here. An empty optional equals no list of
            // keys, so waitUntil() can keep polling while the queue is unreadable.
            return std::nullopt;
        }
    }

    QStringList recoveryKeys() const
    {
        // The result holds the recovery entry and the copies of its parts, in the sorted order of
        // the map.
        return secure->entries.keys().filter(anna.storageKey() + "#damaged-");
    }
};

TEST_P(TroubledOutboxStoreTest, ACommandQueuedOfflineIsNeverLost)
{
    ASSERT_TRUE(secure->entries.contains(part(2))) << "the stored queue is split";
    GetParam().cause(*secure);
    // Taken after the damage and before the outbox starts; both outcomes below are measured
    // against it.
    const QMap<QString, QString> troubled = secure->entries;
    // Drops the fixture's own writes, so that a "write " found later comes from the outbox.
    secure->log.clear();

    QElapsedTimer clock;
    clock.start();
    auto outbox = start(50ms);
    const QString first = executeOffline(*outbox, "first");
    EXPECT_TRUE(keysOf(outbox->snapshot().pending).contains(first)) << "kept in memory";

    if (GetParam().damaged) {
        // Kept under a recovery key, with a warning, and saving goes on.
        ASSERT_TRUE(waitUntil([&] { return storedPending() == QStringList{first}; }));
        EXPECT_EQ(debug.lines().filter("the stored queue cannot be read").size(), 1);
        const QStringList kept = recoveryKeys();
        // Copies of parts end in ".0", ".1" and so on. A dot is no hex digit, so the pattern
        // passes them over and finds the recovery entry itself.
        const QStringList recovery = kept.filter(QRegularExpression("-[0-9a-f]+$"));
        ASSERT_EQ(recovery.size(), 1);
        EXPECT_EQ(secure->entries.value(recovery.first()), troubled.value(anna.storageKey()));
        // Only a manifest has "parts" in it. In TextDoesNotDecode the manifest was overwritten, so
        // no copies of parts are expected although the parts themselves are still stored.
        const bool split = troubled.value(anna.storageKey()).contains("\"parts\"");
        bool gap = false;
        for (int index = 0; index < 3; ++index) {
            // Once set, `gap` stays set. With part 1 missing, part 0 must be copied, while part 2
            // is not, although it exists.
            gap = gap || !troubled.contains(part(index));
            const QString copy = recovery.first() + "." + QString::number(index);
            EXPECT_EQ(secure->entries.contains(copy), split && !gap);
            EXPECT_EQ(secure->entries.value(copy),
                      split && !gap ? troubled.value(part(index)) : QString())
                << "the parts up to the first missing one are kept with it";
        }
        // The screen tells of it, with the commands that could be read of it.
        QStringList readBack;
        for (const int index : GetParam().readBack)
            readBack.append(storedKeys[index]);
        ASSERT_TRUE(outbox->snapshot().setAside);
        EXPECT_EQ(keysOf(outbox->snapshot().setAside->readBack), readBack);

        // The first outbox goes before the next one starts, so what is shown then must have come
        // from the storage.
        outbox.reset();
        auto restarted = start(2000ms);
        EXPECT_EQ(keysOf(restarted->snapshot().pending), QStringList{first});
        ASSERT_TRUE(restarted->snapshot().setAside) << "still shown after a restart";
        EXPECT_EQ(keysOf(restarted->snapshot().setAside->readBack), readBack);
        EXPECT_EQ(recoveryKeys(), kept) << "nothing more is kept at the next start";
        // The restart had a limit of 2,000 ms. Less than a second for the whole test so far means
        // that neither start waited such a limit out.
        EXPECT_LT(clock.elapsed(), 1000);

        // Until the user dismisses it; the kept copy stays in the store.
        awaitTask(restarted->dismissSetAside());
        EXPECT_FALSE(restarted->snapshot().setAside);
        restarted.reset();
        // A third start shows nothing, so the dismissal was stored and not merely noted in memory.
        EXPECT_FALSE(start(2000ms)->snapshot().setAside);
        EXPECT_EQ(recoveryKeys(), kept);
        return;
    }

    // Out of reach: what it holds is never overwritten, and it is merged in once it answers.
    drainEvents();
    // Pending events have run by now, so a save already under way would be in the log. Such a
    // write would have put the one command in memory in place of the three stored ones.
    EXPECT_TRUE(secure->log.filter("write ").isEmpty()) << secure->log.join(", ").toStdString();
    EXPECT_EQ(secure->entries, troubled);
    // A case sets one of the two; clearing both serves Locked and TimedOut alike.
    secure->readsLocked = false;
    secure->readsHeld = false;
    const QString second = executeOffline(*outbox, "second");
    // The stored commands come first, then those queued while the storage was out of reach, in the
    // order they were queued.
    const QStringList everything = storedKeys + QStringList{first, second};
    ASSERT_TRUE(waitUntil([&] { return storedPending() == everything; }));
    EXPECT_EQ(keysOf(outbox->snapshot().pending), everything);
    EXPECT_TRUE(recoveryKeys().isEmpty());
}

// The last argument names each test after its case, so case names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Troubles, TroubledOutboxStoreTest,
    ::testing::Values(
        TroubleCase{
            "PartMissing", [](FakeSecureStore &s) { s.entries.remove(part(1)); }, true, {0}},
        TroubleCase{"ChecksumDoesNotMatch",
                    [](FakeSecureStore &s) { s.entries[part(0)].replace(0, 1, "X"); },
                    true,
                    {0, 1, 2}},
        // Read part by part, such a manifest kept the queue from ever being read or saved.
        TroubleCase{"ManifestNamesAHundredMillionParts",
                    [](FakeSecureStore &s) {
                        QJsonObject manifest =
                            QJsonDocument::fromJson(s.entries[anna.storageKey()].toUtf8()).object();
                        // Nothing but the count changes. The three real parts are still stored, so
                        // all three commands can be read back.
                        manifest.insert("parts", 100'000'000);
                        s.entries[anna.storageKey()] =
                            QJsonDocument(manifest).toJson(QJsonDocument::Compact);
                    },
                    true,
                    {0, 1, 2}},
        TroubleCase{"TextDoesNotDecode",
                    [](FakeSecureStore &s) {
                        // The text breaks off inside the first command and is no manifest, so
                        // there is nothing to read back and `readBack` stays empty.
                        s.entries[anna.storageKey()] = R"({"version":1,"pending":[{"key")";
                    },
                    true},
        TroubleCase{"Locked", [](FakeSecureStore &s) { s.readsLocked = true; }, false},
        TroubleCase{"TimedOut", [](FakeSecureStore &s) { s.readsHeld = true; }, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace tavrik::test::troubled_outbox_store_test
