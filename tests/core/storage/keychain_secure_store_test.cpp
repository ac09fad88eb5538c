#include "core/auth/credential_store.h"
#include "core/storage/keychain_secure_store.h"

#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace tavrik;

// Runs against the platform's real protected storage (the Secret Service on Linux). Outside
// the keyring session of scripts/test there is none; scripts/test requires these to pass.
class KeychainSecureStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
            qEnvironmentVariableIsEmpty("TAVRIK_REQUIRE_KEYRING"))
            GTEST_SKIP() << "no D-Bus session; run through scripts/test";
    }

    // A service name of its own per test, so runs never see each other's entries.
    std::shared_ptr<KeychainSecureStore> storage = std::make_shared<KeychainSecureStore>(
        "TAVRIK Zivi tests " + QUuid::createUuid().toString(QUuid::WithoutBraces));
};

TEST_F(KeychainSecureStoreTest, WritesReadsAndRemovesEntries)
{
    EXPECT_EQ(test::awaitTask(storage->read("missing")), std::nullopt);
    test::awaitTask(storage->write("entry", "первый"));
    test::awaitTask(storage->write("entry", "second \"value\""));
    EXPECT_EQ(test::awaitTask(storage->read("entry")), QString("second \"value\""));
    test::awaitTask(storage->remove("entry"));
    EXPECT_EQ(test::awaitTask(storage->read("entry")), std::nullopt);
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
    EXPECT_EQ(test::awaitTask(store.readServerUrl()), QString("https://erp.example.kz"));
    test::awaitTask(storage->remove(SecureCredentialStore::serverKey));
}
