/*
 * Checks how credentials and the server address are kept in secure storage: the exact JSON text
 * written, what a read makes of foreign or damaged text, and which failures reach the caller. The
 * tests await the store's asynchronous calls one after another, and look at or plant the raw entry
 * in the fake storage that the store shares. Unusable text falls into two groups: some reads as no
 * credentials, while a known kind without its proper secrets throws.
 */
#include "core/api/json_type_error.h"
#include "core/auth/credential_store.h"

#include "support/fake_secure_store.h"
#include "support/qt_printers.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

class CredentialStoreTest : public ::testing::Test
{
protected:
    // Declared before the store because members are initialised in that order, and the store's
    // initialiser uses this pointer. The tests keep it to reach the raw entries behind the store's
    // back.
    std::shared_ptr<FakeSecureStore> storage = std::make_shared<FakeSecureStore>();
    SecureCredentialStore store{storage};

    std::optional<AuthCredentials> readBack() { return test::awaitTask(store.read()); }
};

} // namespace

TEST_F(CredentialStoreTest, BothKindsRoundTripInTheirStoredForm)
{
    const AuthCredentials session = SessionCredentials{"anna@tavrik.kz", "s1d\"x"};
    test::awaitTask(store.write(session));
    // The whole text is compared, so key order and escaping are part of the stored form: kind,
    // user, then the secrets, with the quote in the sid written as \".
    EXPECT_EQ(storage->entries.value("auth.credentials"),
              R"({"kind":"session","user":"anna@tavrik.kz","sid":"s1d\"x"})");
    EXPECT_EQ(readBack(), session);

    const AuthCredentials apiKey = ApiKeyCredentials{"Әлия", "key", "sec:ret"};
    test::awaitTask(store.write(apiKey));
    EXPECT_EQ(storage->entries.value("auth.credentials"),
              R"({"kind":"apiKey","user":"Әлия","apiKey":"key","apiSecret":"sec:ret"})");
    EXPECT_EQ(readBack(), apiKey);
}

TEST_F(CredentialStoreTest, ClearKeepsTheServerAddress)
{
    test::awaitTask(store.writeServerUrl("https://erp.example.kz"));
    test::awaitTask(store.write(SessionCredentials{"u", "s"}));
    test::awaitTask(store.clear());

    EXPECT_EQ(readBack(), std::nullopt);
    EXPECT_EQ(test::awaitTask(store.readServerUrl()), QString("https://erp.example.kz"));
    EXPECT_FALSE(storage->entries.contains("auth.credentials"));
}

TEST_F(CredentialStoreTest, ExtraKeysAreIgnoredAndNotWrittenBack)
{
    // Keys are found by name, whatever their order. Of the five planted here, three survive the
    // write below, back in the fixed order.
    storage->entries.insert("auth.credentials",
                            R"({"extra":1,"kind":"session","sid":"s","user":"u","x":[1]})");
    const auto credentials = readBack();
    ASSERT_TRUE(credentials.has_value());
    EXPECT_EQ(*credentials, AuthCredentials(SessionCredentials{"u", "s"}));

    test::awaitTask(store.write(*credentials));
    EXPECT_EQ(storage->entries.value("auth.credentials"),
              R"({"kind":"session","user":"u","sid":"s"})");
}

namespace {

struct StoredCase
{
    const char *name;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case name when a
    // check fails.
    friend void PrintTo(const StoredCase &c, std::ostream *out) { *out << c.name; }
    QString stored;
    std::optional<AuthCredentials> expected;
};

class StoredFormTest : public CredentialStoreTest, public ::testing::WithParamInterface<StoredCase>
{
};

} // namespace

TEST_P(StoredFormTest, ReadsAsCredentialsOrNoneAndLeavesTheEntry)
{
    storage->entries.insert("auth.credentials", GetParam().stored);
    EXPECT_EQ(readBack(), GetParam().expected);
    // A read must neither delete nor rewrite an entry, even one that it cannot use.
    EXPECT_EQ(storage->entries.value("auth.credentials"), GetParam().stored);
}

// The kind is compared with regard to case, so "Session" and "apikey" give none. The user must be
// a string but may be empty: "" yields SessionCredentials{"", "s"}, whereas 42 or a missing key
// yields none.
INSTANTIATE_TEST_SUITE_P(
    Entries, StoredFormTest,
    ::testing::Values(
        StoredCase{"NotJson", "sid=abc", std::nullopt},
        StoredCase{"NotAnObject", R"(["session","u","s"])", std::nullopt},
        StoredCase{"KindInOtherCase", R"({"kind":"Session","user":"u","sid":"s"})", std::nullopt},
        StoredCase{"ApiKeyInOtherCase",
                   R"({"kind":"apikey","user":"u","apiKey":"k",)"
                   R"("apiSecret":"s"})",
                   std::nullopt},
        StoredCase{"UnknownKind", R"({"kind":"oauth","user":"u"})", std::nullopt},
        StoredCase{"NoKind", R"({"user":"u","sid":"s"})", std::nullopt},
        StoredCase{"NumericUser", R"({"kind":"session","user":42,"sid":"s"})", std::nullopt},
        StoredCase{"MissingUser", R"({"kind":"session","sid":"s"})", std::nullopt},
        StoredCase{"EmptyUser", R"({"kind":"session","user":"","sid":"s"})",
                   SessionCredentials{"", "s"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CredentialStoreTest, KnownKindWithoutItsSecretsIsATypeError)
{
    // Here the kind and user are good, but sid is absent or apiSecret is the number 7. That throws
    // instead of reading as none, so callers must be ready for both outcomes.
    for (const char *stored : {R"({"kind":"session","user":"u"})",
                               R"({"kind":"apiKey","user":"u","apiKey":"k","apiSecret":7})"}) {
        storage->entries.insert("auth.credentials", QString::fromUtf8(stored));
        EXPECT_THROW(readBack(), JsonTypeError) << stored;
    }
}

TEST_F(CredentialStoreTest, StorageFailuresReachTheCaller)
{
    // With the fake failing, both a read and a clear must throw; a read that gave none would look
    // just like being signed out.
    storage->failing = true;
    EXPECT_THROW(readBack(), SecureStoreError);
    EXPECT_THROW(test::awaitTask(store.clear()), SecureStoreError);
}

TEST(AuthCredentialsTest, ReboundKeepsKindAndSecrets)
{
    const AuthCredentials session = SessionCredentials{"old", "sid"};
    const AuthCredentials apiKey = ApiKeyCredentials{"old", "k", "s"};
    EXPECT_EQ(session.rebound("new"), AuthCredentials(SessionCredentials{"new", "sid"}));
    EXPECT_EQ(apiKey.rebound("new"), AuthCredentials(ApiKeyCredentials{"new", "k", "s"}));
}
