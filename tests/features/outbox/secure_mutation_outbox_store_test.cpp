/*
 * Tests how a queue document is kept in protected storage whose entries are small. A long document
 * is cut into parts under keys of their own, and the entry under the scope's key then holds a JSON
 * manifest with the generation, the number of parts and a checksum; a short one is stored whole
 * under that key. The tests write through the store, then inspect or alter the map behind the fake
 * and see what the next read returns or throws. Fake and store are new for each fixture test, so
 * its first split write has generation 1. The last test makes the same round trip over the
 * platform's keyring.
 */
#include "core/storage/keychain_secure_store.h"
#include "features/outbox/data/outbox_document.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/outbox/domain/outbox_format_error.h"

#include "support/fake_secure_store.h"
#include "support/private_keyring.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <limits>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Refuses entries over 2,560 bytes of UTF-8, as Windows Credential Manager does.
class SizeLimitedSecureStore : public FakeSecureStore
{
public:
    QCoro::Task<> write(QString key, QString value) override
    {
        // The limit counts bytes, not QString units: 1,300 Cyrillic letters are 2,600 bytes of
        // UTF-8 and are refused. The throw comes before the base write, so a refused write leaves
        // the former entry as it was.
        if (value.toUtf8().size() > 2560)
            throw SecureStoreError("the entry is too large");
        co_await FakeSecureStore::write(key, value);
    }
};

// A queue document of at least `bytes` bytes of UTF-8, with Cyrillic text and characters
// outside the basic plane, so parts end at every kind of character.
QString largeDocument(int bytes, const QString &marker)
{
    OutboxDocument document;
    // The size is looked at before every 32nd command, since encode() serialises the whole
    // document each time. The document therefore holds a multiple of 32 commands and may exceed
    // `bytes` by nearly that many.
    for (int i = 0; i % 32 != 0 || document.encode().size() < bytes; ++i) {
        // The note has 1 to 7 two-byte letters and then a character of two UTF-16 units and four
        // UTF-8 bytes. The changing length shifts the byte offsets from command to command, so
        // part limits don't keep falling on the same spot.
        document.pending.append(
            {QStringLiteral("mobile-%1-%2").arg(marker).arg(i),
             "tavrik_manufacturing.api.production.complete_operation",
             {{"operation", QStringLiteral("Кромкооблицовка 🪚 %1").arg(i)},
              {"note", QString(i % 7 + 1, QChar(0x00e9)) + QStringLiteral("𝄞")},
              {"work_order", "WO-2024-" + QString::number(i)}}});
    }
    return QString::fromUtf8(document.encode());
}

class SecureMutationOutboxStoreTest : public ::testing::Test
{
protected:
    std::shared_ptr<SizeLimitedSecureStore> secure = std::make_shared<SizeLimitedSecureStore>();
    // Works on the same fake as `secure`, which lets a test look behind the store. It must stay
    // declared after it, because members are initialised in this order.
    SecureMutationOutboxStore store{secure};
    const MutationOutboxScope scope{"https://erp.example.kz", "anna@tavrik.kz"};
};

} // namespace

TEST_F(SecureMutationOutboxStoreTest, KeepsA64KbDocumentInEntriesTheStorageAccepts)
{
    const QString document = largeDocument(64 * 1024, "a");
    awaitTask(store.write(scope, OutboxEntry::Waiting, document));

    EXPECT_EQ(awaitTask(store.read(scope, OutboxEntry::Waiting)), document);
    // Even with entries filled to 2,560 bytes, 65,536 bytes would need 26 of them, so a count
    // above 30 proves a real split.
    EXPECT_GT(secure->entries.size(), 30);
    // The manifest is held to the same size as the parts. The "#" after the scope's key marks an
    // entry as belonging to this queue.
    for (auto it = secure->entries.begin(); it != secure->entries.end(); ++it) {
        EXPECT_LE(it.value().toUtf8().size(), SecureMutationOutboxStore::partBytes)
            << it.key().toStdString();
        // A cut through a surrogate pair would leave a lone half on both sides. Conversion to
        // UTF-8 replaces such halves, so the character could not be put together again.
        EXPECT_TRUE(it.value().isValidUtf16()) << "a part ends inside a character";
        EXPECT_TRUE(it.key() == scope.storageKey() ||
                    it.key().startsWith(scope.storageKey() + "#"));
    }

    // Another large document replaces the parts; a small one is stored whole again.
    const QString next = largeDocument(20 * 1024, "b");
    awaitTask(store.write(scope, OutboxEntry::Waiting, next));
    EXPECT_EQ(awaitTask(store.read(scope, OutboxEntry::Waiting)), next);
    const QString small = QString::fromUtf8(OutboxDocument{}.encode());
    awaitTask(store.write(scope, OutboxEntry::Waiting, small));
    EXPECT_EQ(awaitTask(store.read(scope, OutboxEntry::Waiting)), small);
    // One key is left: the document itself now stands where the manifest was, and the parts of
    // both large writes are gone.
    EXPECT_EQ(secure->entries.keys(), QStringList{scope.storageKey()}) << "old parts are removed";
}

TEST_F(SecureMutationOutboxStoreTest, PartsThatDoNotMakeUpTheDocumentFailTheRead)
{
    awaitTask(store.write(scope, OutboxEntry::Waiting, largeDocument(8 * 1024, "a")));
    // This is the third part of the first write: generation 1, with indexes counted from 0.
    const QString part = SecureMutationOutboxStore::partKey(scope.storageKey(), 1, 2);
    // Without this check a wrong key would go unnoticed, as operator[] below would insert a new
    // entry and leave the real parts intact.
    ASSERT_TRUE(secure->entries.contains(part));

    // The part is still there and no shorter, so the manifest's count fits and the content alone
    // gives the change away.
    secure->entries[part].replace(0, 1, "X");
    EXPECT_THROW(awaitTask(store.read(scope, OutboxEntry::Waiting)), OutboxFormatError);
    secure->entries.remove(part);
    EXPECT_THROW(awaitTask(store.read(scope, OutboxEntry::Waiting)), OutboxFormatError);
    // The part is still missing here, yet the storage's error must win. A damaged queue and an
    // unreachable one are handled differently by the outbox, so the two exception types must not
    // be mixed up.
    secure->failing = true;
    EXPECT_THROW(awaitTask(store.read(scope, OutboxEntry::Waiting)), SecureStoreError)
        << "the storage's own failure";
}

// A generation beyond 64 bits (1e19) reads as absent, so the entry is no manifest: it is read
// as the document it holds (converting it would be undefined behaviour).
TEST_F(SecureMutationOutboxStoreTest, AManifestWithAGenerationOutOfRangeIsNoManifest)
{
    // qint64 ends near 9.22e18 on both sides, so the first two values don't fit; 1.5 fits but is
    // not whole. All the manifest's fields are present, so the number alone decides. Taken for a
    // manifest, the entry would fail the read, as its one part does not exist.
    for (const char *generation : {"1e19", "-1e19", "1.5"}) {
        const QString stored =
            QStringLiteral(R"({"generation":%1,"parts":1,"sha256":"00"})").arg(generation);
        secure->entries[scope.storageKey()] = stored;
        EXPECT_EQ(awaitTask(store.read(scope, OutboxEntry::Waiting)), stored);
    }
}

// Found by fuzzing: the generation after the largest one overflowed.
TEST_F(SecureMutationOutboxStoreTest, AfterTheLargestGenerationTheNextWriteStartsAgainAtOne)
{
    const QString document = largeDocument(3 * 1024, "a");
    awaitTask(store.write(scope, OutboxEntry::Waiting, document));
    // The same document stored under the largest generation.
    const qint64 largest = std::numeric_limits<qint64>::max();
    QJsonObject manifest =
        QJsonDocument::fromJson(secure->entries[scope.storageKey()].toUtf8()).object();
    const int parts = manifest.value("parts").toInt();
    // A document stored whole would have no parts to move, and the loop below would prepare
    // nothing.
    ASSERT_GT(parts, 1);
    for (int index = 0; index < parts; ++index)
        secure->entries[SecureMutationOutboxStore::partKey(scope.storageKey(), largest, index)] =
            secure->entries.take(SecureMutationOutboxStore::partKey(scope.storageKey(), 1, index));
    // The manifest must name the generation its parts were moved to, or they would not be found.
    // The value goes in as a qint64, because as a double it would round up to 2^63, which no
    // qint64 can hold.
    manifest.insert("generation", largest);
    secure->entries[scope.storageKey()] = QJsonDocument(manifest).toJson(QJsonDocument::Compact);

    const QString next = largeDocument(3 * 1024, "b");
    awaitTask(store.write(scope, OutboxEntry::Waiting, next));
    EXPECT_EQ(awaitTask(store.read(scope, OutboxEntry::Waiting)), next);
}

TEST_F(SecureMutationOutboxStoreTest, WritesAndReadsTakeTurns)
{
    const QString first = largeDocument(10 * 1024, "a");
    const QString second = largeDocument(12 * 1024, "b");
    // All four calls are made before one is awaited. A QCoro task starts running at the call, so
    // the store receives them in this order. A read overlapping a write could pair one document's
    // manifest with the other's parts; the first read must return `first` although `second` has
    // been handed over by then.
    auto writeFirst = store.write(scope, OutboxEntry::Waiting, first);
    auto read = store.read(scope, OutboxEntry::Waiting);
    auto writeSecond = store.write(scope, OutboxEntry::Waiting, second);
    auto readAgain = store.read(scope, OutboxEntry::Waiting);

    awaitTask(std::move(writeFirst));
    EXPECT_EQ(awaitTask(std::move(read)), first);
    awaitTask(std::move(writeSecond));
    EXPECT_EQ(awaitTask(std::move(readAgain)), second);
}

// The store reads no more parts than a queue can have: a queue that would need more is not
// written over the one stored.
TEST_F(SecureMutationOutboxStoreTest, AQueueNeedingMorePartsThanAQueueHasIsNotWritten)
{
    const QString stored = largeDocument(8 * 1024, "a");
    awaitTask(store.write(scope, OutboxEntry::Waiting, stored));
    OutboxDocument huge;
    // The note alone is maxDocumentBytes long at one byte a letter, so the JSON around it takes
    // the document over the limit.
    huge.pending.append(
        {"mobile-huge",
         "tavrik_manufacturing.api.production.complete_operation",
         {{"note", QString(SecureMutationOutboxStore::maxDocumentBytes, QChar(u'n'))}}});

    EXPECT_THROW(
        awaitTask(store.write(scope, OutboxEntry::Waiting, QString::fromUtf8(huge.encode())),
                  60000),
        std::length_error);
    // The former queue still passes its checksum, so the refusal came before its manifest or parts
    // were touched.
    EXPECT_EQ(awaitTask(store.read(scope, OutboxEntry::Waiting)), stored);
}

// Runs against the platform's real protected storage, only in the private keyring session of
// scripts/test, which requires this to pass.
TEST(SecureMutationOutboxStoreKeyringTest, KeepsA64KbDocumentInTheRealStorage)
{
    if (!inPrivateKeyringOrSkipped())
        return;
    // Named so that it lives until the test returns; a temporary would end with this statement.
    const KeyringTurn turn;
    // The random name keeps runs apart: entries left behind by an interrupted run are not found by
    // the next.
    auto keychain = std::make_shared<KeychainSecureStore>(
        "TAVRIK Zivi tests " + QUuid::createUuid().toString(QUuid::WithoutBraces));
    SecureMutationOutboxStore store(keychain);
    const MutationOutboxScope scope{"https://erp.example.kz", "anna@tavrik.kz"};
    const QString document = largeDocument(64 * 1024, "k");

    // A document of this size becomes dozens of keyring items, hence the long wait.
    awaitTask(store.write(scope, OutboxEntry::Waiting, document), 60000);
    EXPECT_EQ(awaitTask(store.read(scope, OutboxEntry::Waiting), 60000), document);

    const QString small = QString::fromUtf8(OutboxDocument{}.encode());
    awaitTask(store.write(scope, OutboxEntry::Waiting, small), 60000); // removes the parts again
    EXPECT_EQ(awaitTask(store.read(scope, OutboxEntry::Waiting)), small);
    // The small document was stored whole, so this one key is all that is left to remove.
    awaitTask(keychain->remove(scope.storageKey()));
}
