/*
 * Checks the small rules the queue rests on: the storage key for a server and user, the key that
 * identifies a command, and how a server's reply is read. These are plain functions of their
 * input, except for making a fresh key, which depends on the clock and a random number and is
 * therefore tested by bounds. Refusals and results are read from the same part of the reply, its
 * "message" or else the whole object.
 */
#include "features/outbox/domain/command_reply.h"
#include "features/outbox/domain/idempotency_key.h"
#include "features/outbox/domain/mutation_outbox_scope.h"

#include "support/qt_printers.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>

namespace tavrik::test::outbox_domain_test {

TEST(MutationOutboxScopeTest, StorageKeyEncodesServerAndUserAsUriComponents)
{
    // The two encoded parts are joined by dots after a fixed prefix. Dots inside a part are not
    // escaped, while the colon, slashes and @ are.
    EXPECT_EQ((MutationOutboxScope{"https://erp.example.kz", "anna@tavrik.kz"}.storageKey()),
              QString("mutation-outbox.https%3A%2F%2Ferp.example.kz.anna%40tavrik.kz"));
    // Only letters, digits and - _ . ! ~ * ' ( ) stay as they are; text is UTF-8.
    EXPECT_EQ((MutationOutboxScope{"http://10.0.0.5:8000/a b", "Анна (цех)!~*'#&+"}.storageKey()),
              QString("mutation-outbox.http%3A%2F%2F10.0.0.5%3A8000%2Fa%20b."
                      "%D0%90%D0%BD%D0%BD%D0%B0%20(%D1%86%D0%B5%D1%85)!~*'%23%26%2B"));
}

TEST(IdempotencyKeyTest, WritesTimeAndRandomNumberInLowerCaseBase36)
{
    EXPECT_EQ(toBase36(0), "0");
    EXPECT_EQ(toBase36(35), "z");
    EXPECT_EQ(toBase36(36), "10");
    EXPECT_EQ(toBase36(2147483646), "zik0zi");
    // The sign is written in front of the digits of the absolute value: 71 is 1 * 36 + 35, which
    // gives "1z".
    EXPECT_EQ(toBase36(-71), "-1z");
    // The time is in microseconds, and a random number of zero still writes one digit, so the last
    // part is not empty.
    EXPECT_EQ(idempotencyKeyFrom(1700000000000000, 0), "mobile-gqll7vatq8-0");
}

TEST(IdempotencyKeyTest, FreshKeysCarryTheCurrentTimeAndDiffer)
{
    using namespace std::chrono;
    // Clock readings on both sides bracket the time inside the key. The bounds are inclusive
    // because all three can fall in the same microsecond.
    const auto before = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const QString key = newIdempotencyKey();
    const auto after = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();

    // The anchors and the two groups require exactly two base-36 parts, with no sign and no
    // capitals.
    const auto match = QRegularExpression("^mobile-([0-9a-z]+)-([0-9a-z]+)$").match(key);
    ASSERT_TRUE(match.hasMatch()) << key.toStdString();
    bool ok = false;
    const qint64 micros = match.captured(1).toLongLong(&ok, 36);
    ASSERT_TRUE(ok);
    EXPECT_GE(micros, before);
    EXPECT_LE(micros, after);
    EXPECT_LT(match.captured(2).toLongLong(&ok, 36), 2147483647);
    // Two calls can share a microsecond, and then only the random part keeps the keys apart.
    EXPECT_NE(newIdempotencyKey(), newIdempotencyKey());
}

// The reason is compared only when a refusal is expected, so it stays empty in the other rows.
struct RefusalCase
{
    const char *name;
    const char *reply;
    bool refused;
    std::optional<QString> reason;
};

class RefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(RefusalTest, ReadsTheResultObject)
{
    const auto reply = QJsonDocument::fromJson(GetParam().reply).object();
    const auto refusal = refusalFrom(reply);
    // Asserted first, so a wrong verdict ends the test before any reason is compared.
    ASSERT_EQ(refusal.has_value(), GetParam().refused);
    if (refusal) {
        EXPECT_EQ(refusal->reason, GetParam().reason);
    }
}

// A null "message" falls back to the whole reply, so the status beside it counts; when "message"
// is an object, a "blocked" outside it is ignored. A reason that is empty or not text leaves the
// command refused, just without a reason.
INSTANTIATE_TEST_SUITE_P(
    Replies, RefusalTest,
    ::testing::Values(
        RefusalCase{"BlockedWithMessage",
                    R"({"message":{"status":"blocked","message":"Operation is locked"}})", true,
                    QString("Operation is locked")},
        RefusalCase{"BlockedWithEmptyMessage", R"({"message":{"status":"blocked","message":""}})",
                    true, std::nullopt},
        RefusalCase{"BlockedWithNonTextMessage", R"({"message":{"status":"blocked","message":5}})",
                    true, std::nullopt},
        RefusalCase{"BlockedInTheWholeReply", R"({"status":"blocked","message":null})", true,
                    std::nullopt},
        RefusalCase{"Completed", R"({"message":{"status":"completed"}})", false, std::nullopt},
        RefusalCase{"TextMessage", R"({"message":"blocked"})", false, std::nullopt},
        RefusalCase{"StatusInTheReplyBesideAMessage",
                    R"({"status":"blocked","message":{"status":"ok"}})", false, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandResultTest, IsTheMessageOrTheWholeReply)
{
    const auto withMessage = QJsonDocument::fromJson(R"({"message":{"name":"PO-1"}})").object();
    EXPECT_EQ(commandResultOf(withMessage), QJsonValue(QJsonObject{{"name", "PO-1"}}));
    // With a null "message" the result is the entire reply, the null member included.
    const auto without = QJsonDocument::fromJson(R"({"name":"PO-1","message":null})").object();
    EXPECT_EQ(commandResultOf(without), QJsonValue(without));
}

} // namespace tavrik::test::outbox_domain_test
