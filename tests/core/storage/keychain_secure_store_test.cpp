/*
 * Checks that the store keeps strings under keys, files them under a label derived from the key,
 * and reports a locked keyring as an error instead of an absent entry. A credential store is also
 * run on top of it. The calls are awaited one after another, so a step sees what the one before it
 * left in the keyring. Where a test must place or look for an entry without going through the
 * store, it runs a QKeychain job directly. The tests remove what they wrote.
 */
#include "core/auth/credential_store.h"
#include "core/storage/keychain_secure_store.h"

#include "support/keyring_daemon.h"
#include "support/keyring_lock.h"
#include "support/private_keyring.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QScopeGuard>
#include <qt6keychain/keychain.h>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tavrik;

// Runs against the platform's real protected storage (the Secret Service on Linux).
class KeychainSecureStoreTest : public test::PrivateKeyringTest
{
protected:
    // A service name of its own per test, so runs never see each other's entries.
    const QString application =
        "TAVRIK Zivi tests " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Built from application, so it has to stay declared after it: members are initialised in
    // order of declaration.
    std::shared_ptr<KeychainSecureStore> storage =
        std::make_shared<KeychainSecureStore>(application);
};

TEST_F(KeychainSecureStoreTest, WritesReadsAndRemovesEntries)
{
    EXPECT_EQ(test::awaitTask(storage->read("missing")), std::nullopt);
    test::awaitTask(storage->write("entry", "первый"));
    // Replaces the first value under the same key; the quotes have to come back exactly as they
    // went in.
    test::awaitTask(storage->write("entry", "second \"value\""));
    EXPECT_EQ(test::awaitTask(storage->read("entry")), QString("second \"value\""));
    test::awaitTask(storage->remove("entry"));
    EXPECT_EQ(test::awaitTask(storage->read("entry")), std::nullopt);
    // Removing an entry that is already gone counts as success; awaitTask would pass on an
    // exception.
    test::awaitTask(storage->remove("entry"));
}

TEST_F(KeychainSecureStoreTest, CredentialsRoundTripThroughTheRealStore)
{
    SecureCredentialStore store(storage);
    const AuthCredentials credentials = ApiKeyCredentials{"anna@tavrik.kz", "key", "secret"};
    test::awaitTask(store.writeServerUrl("https://erp.example.kz"));
    test::awaitTask(store.write(credentials));
    EXPECT_EQ(test::awaitTask(store.read()), credentials);

    test::awaitTask(store.clear());
    EXPECT_EQ(test::awaitTask(store.read()), std::nullopt);
    // Clearing takes the credentials and leaves the server address, so the test removes that by
    // its key.
    EXPECT_EQ(test::awaitTask(store.readServerUrl()), QString("https://erp.example.kz"));
    test::awaitTask(storage->remove(SecureCredentialStore::serverKey));
}

TEST_F(KeychainSecureStoreTest, EntriesAreLabelledByWhatTheyHoldAndEarlierOnesMoveUnderTheirLabel)
{
    // The queue's key carries more than a fixed name and still gets its label; a key of no known
    // kind falls back to the bare application name.
    const std::vector<std::pair<QString, QString>> labels{
        {SecureCredentialStore::serverKey, application + ": sign-in"},
        {SecureCredentialStore::credentialsKey, application + ": sign-in"},
        {"mutation-outbox.https%3A%2F%2Ferp.kz.anna", application + ": command queue"},
        {"other", application},
    };
    for (const auto &[key, label] : labels)
        EXPECT_EQ(storage->serviceFor(key), label) << key.toStdString();

    // What an earlier version kept under the application's name alone.
    auto *earlier = new QKeychain::WritePasswordJob(application);
    // A job deletes itself after finishing by default. It has to outlive that here, because its
    // error is read afterwards, and so it is deleted by hand.
    earlier->setAutoDelete(false);
    earlier->setKey(SecureCredentialStore::serverKey);
    earlier->setTextData("https://erp.example.kz");
    bool written = false;
    QObject::connect(earlier, &QKeychain::Job::finished, [&] { written = true; });
    earlier->start();
    ASSERT_TRUE(test::waitUntil([&] { return written; }));
    ASSERT_EQ(earlier->error(), QKeychain::NoError) << earlier->errorString().toStdString();
    delete earlier;

    // This read also moves the entry from the bare application name to the sign-in label. The job
    // below looks under the old name and must find nothing, and the second read through the store
    // shows that the value survived the move.
    EXPECT_EQ(test::awaitTask(storage->read(SecureCredentialStore::serverKey)),
              QString("https://erp.example.kz"));
    auto *left = new QKeychain::ReadPasswordJob(application);
    left->setAutoDelete(false);
    left->setKey(SecureCredentialStore::serverKey);
    bool read = false;
    QObject::connect(left, &QKeychain::Job::finished, [&] { read = true; });
    left->start();
    ASSERT_TRUE(test::waitUntil([&] { return read; }));
    EXPECT_EQ(left->error(), QKeychain::EntryNotFound) << "moved, not copied";
    delete left;
    EXPECT_EQ(test::awaitTask(storage->read(SecureCredentialStore::serverKey)),
              QString("https://erp.example.kz"));
    test::awaitTask(storage->remove(SecureCredentialStore::serverKey));
}

// A locked keyring finds nothing where something is stored (its unlock prompt dismissed, or no
// prompt to show): reading it fails instead, so a stored session is not taken for a sign-out.
TEST_F(KeychainSecureStoreTest, ReadingALockedKeyringFailsInsteadOfFindingNothing)
{
    test::awaitTask(storage->write("entry", "stored"));
    ASSERT_TRUE(test::KeyringLock::lock());
    // Also runs when an assertion ends the test early, so the keyring does not stay locked. On the
    // normal path it comes after the explicit unlock below.
    auto unlockAfter = qScopeGuard([] { test::KeyringLock::unlock(); });

    EXPECT_THROW(test::awaitTask(storage->read("entry")), SecureStoreError);
    // A key that was not stored fails too, because a locked keyring cannot tell absent from
    // present. After the unlock the same key gives nullopt.
    EXPECT_THROW(test::awaitTask(storage->read("missing")), SecureStoreError);
    EXPECT_THROW(test::awaitTask(storage->write("other", "value")), SecureStoreError);

    ASSERT_TRUE(test::KeyringLock::unlock());
    EXPECT_EQ(test::awaitTask(storage->read("entry")), QString("stored"));
    EXPECT_EQ(test::awaitTask(storage->read("missing")), std::nullopt);
    test::awaitTask(storage->remove("entry"));
}

TEST_F(KeychainSecureStoreTest, SavesAgainAfterTheKeyringDaemonRestarted)
{
    test::awaitTask(storage->write("entry", "before"));
    // The same store object is used before and after, so it must not depend on the daemon it first
    // talked to.
    ASSERT_TRUE(test::restartKeyringDaemon());

    test::awaitTask(storage->write("entry", "after"));
    EXPECT_EQ(test::awaitTask(storage->read("entry")), QString("after"));
    test::awaitTask(storage->remove("entry"));
}
