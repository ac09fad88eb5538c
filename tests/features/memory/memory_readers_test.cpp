/*
 * Pins down how loosely shaped JSON becomes memory facts, calling the readers directly without a
 * site or a container. Two tables cover the fields of a single fact and the shapes a list reply
 * can take. The plain tests cover dates, equality and hashing, and the replies to a change, where
 * a missing fact is an error and not an empty result.
 */
#include "features/memory/data/memory_repository.h"
#include "features/memory/domain/memory_fact.h"
#include "support/failure_of.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace tavrik::test::memory_readers_test {

// Text that is not a JSON object gives an empty object and no error, so a typing slip in a case
// shows up as fallback values.
QJsonObject objectOf(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// One input and every field expected from it. The first member also becomes the test's name, so it
// has to be unique within the table, even after its punctuation is replaced.
struct FactCase
{
    const char *what;
    const char *json;
    QString name;
    QString text;
    MemoryScope scope;
    QString source;
    bool confirmed;
};

class FactReading : public ::testing::TestWithParam<FactCase>
{
};

// Every case checks all five fields, so an input that sets just one of them also proves the
// fallbacks of the others: empty name and text, user scope, a dash as source, not confirmed.
TEST_P(FactReading, ReadsTheFieldsByTheirFallbacks)
{
    const FactCase &c = GetParam();
    const MemoryFact fact = MemoryFact::fromJson(objectOf(c.json));
    EXPECT_EQ(fact.name, c.name);
    EXPECT_EQ(fact.text, c.text);
    EXPECT_EQ(fact.scope, c.scope);
    EXPECT_EQ(fact.sourceLabel, c.source);
    EXPECT_EQ(fact.confirmed, c.confirmed);
}

// The name falls back to the id when missing or null, a numeric id becomes its digits, and spaces
// in a name are kept. The text comes from "text", "value" or "fact" and is trimmed. "source_label"
// wins over "source", and a blank one gives the dash. Only a JSON true confirms, under either key,
// so 1 and "true" do not. "COMPANY" matches whatever its case, while an unknown or non-text scope
// means user.
INSTANTIATE_TEST_SUITE_P(
    Facts, FactReading,
    ::testing::Values(
        FactCase{"name and text", R"({"name":" m1 ","text":"  Works 9-18  ","scope":"company"})",
                 " m1 ", "Works 9-18", MemoryScope::company, "—", false},
        FactCase{"id and value", R"({"id":"m2","value":"Likes oak"})", "m2", "Likes oak",
                 MemoryScope::user, "—", false},
        FactCase{"fact alone", R"({"fact":" Pays in tenge "})", "", "Pays in tenge",
                 MemoryScope::user, "—", false},
        FactCase{"a numeric id", R"({"id":42,"text":"x"})", "42", "x", MemoryScope::user, "—",
                 false},
        FactCase{"null name falls back to id", R"({"name":null,"id":"m3","text":"x"})", "m3", "x",
                 MemoryScope::user, "—", false},
        FactCase{"source", R"({"source":" Telegram "})", "", "", MemoryScope::user, "Telegram",
                 false},
        FactCase{"source_label first", R"({"source_label":"Chat","source":"Telegram"})", "", "",
                 MemoryScope::user, "Chat", false},
        FactCase{"blank source", R"({"source_label":"   "})", "", "", MemoryScope::user, "—",
                 false},
        FactCase{"confirmed 1 is not", R"({"confirmed":1})", "", "", MemoryScope::user, "—", false},
        FactCase{"confirmed text is not", R"({"confirmed":"true"})", "", "", MemoryScope::user, "—",
                 false},
        FactCase{"is_confirmed true", R"({"confirmed":false,"is_confirmed":true})", "", "",
                 MemoryScope::user, "—", true},
        FactCase{"COMPANY", R"({"scope":"COMPANY"})", "", "", MemoryScope::company, "—", false},
        FactCase{"team", R"({"scope":"team"})", "", "", MemoryScope::user, "—", false},
        FactCase{"scope not a text", R"({"scope":7})", "", "", MemoryScope::user, "—", false}),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so "name and text" becomes
        // name_and_text. The cast matters because isalnum is undefined for negative char values.
        std::string name;
        for (const char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(MemoryFactTest, DatesThatDoNotParseAreNoneAndTheJsonFormKeepsOnlySetOnes)
{
    // One date that cannot be read and one that can: the bad one is dropped without failing the
    // whole fact.
    const MemoryFact fact = MemoryFact::fromJson(
        objectOf(R"({"name":"m","created_at":"yesterday","confirmed_at":"2026-03-05 14:30:00"})"));
    EXPECT_FALSE(fact.createdAt);
    ASSERT_TRUE(fact.confirmedAt);
    EXPECT_EQ(fact.confirmedAt->date(), QDate(2026, 3, 5));
    const QJsonObject json = fact.toJson();
    EXPECT_FALSE(json.contains("created_at"));
    EXPECT_TRUE(json.contains("confirmed_at"));
    // Equality leaves the dates out, so this round trip speaks for the other fields; the dates are
    // covered by the checks above.
    EXPECT_EQ(MemoryFact::fromJson(json), fact);
}

TEST(MemoryFactTest, EqualityAndHashIgnoreTheDates)
{
    MemoryFact a = MemoryFact::fromJson(objectOf(R"({"name":"m","text":"t"})"));
    MemoryFact b = a;
    // A differing date must change neither equality nor hash, since equal facts need equal hashes
    // to work as keys in a QHash or QSet. The confirmed flag does count, as the last check shows.
    b.createdAt = QDateTime::currentDateTime();
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.confirmed = true;
    EXPECT_NE(a, b);
}

// Names and scopes run in parallel: the scope at an index belongs to the name at the same index.
struct ListCase
{
    const char *what;
    const char *reply;
    QStringList names;
    QList<MemoryScope> scopes;
};

class ListReading : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ListReading, TakesTheFactsInOrder)
{
    const ListCase &c = GetParam();
    const QList<MemoryFact> facts = MemoryRepository::factsFromReply(objectOf(c.reply));
    QStringList names;
    QList<MemoryScope> scopes;
    for (const MemoryFact &fact : facts) {
        names.append(fact.name);
        scopes.append(fact.scope);
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(scopes, c.scopes);
}

using S = MemoryScope;

// Entries that are not objects are skipped, so 3 and "x" vanish from between a and b. Groups are
// read as company, user, items, whatever their order in the reply. A group lends its scope only to
// facts without one: u in the user group says "COMPANY" and stays company. A null scope counts as
// given and reads as user, even inside the company group. A missing or wrongly shaped message
// gives an empty list, not an error.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListReading,
    ::testing::Values(
        ListCase{"array",
                 R"({"message":[{"name":"a","scope":"company"},3,"x",{"name":"b"}]})",
                 {"a", "b"},
                 {S::company, S::user}},
        ListCase{"groups",
                 R"({"message":{"items":[{"name":"i"}],"user":[{"name":"u","scope":"COMPANY"}],
                    "company":[{"name":"c"}]}})",
                 {"c", "u", "i"},
                 {S::company, S::company, S::user}},
        ListCase{
            "user group gives user", R"({"message":{"user":[{"name":"u"}]}})", {"u"}, {S::user}},
        ListCase{"a null scope is a scope",
                 R"({"message":{"company":[{"name":"c","scope":null}]}})",
                 {"c"},
                 {S::user}},
        ListCase{"members not lists", R"({"message":{"company":{"name":"c"},"user":"u"}})", {}, {}},
        ListCase{"text", R"({"message":"none"})", {}, {}}, ListCase{"absent", R"({})", {}, {}}),
    [](const auto &info) {
        std::string name;
        for (const char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(MemoryRepositoryReaders, AChangeReplyWithoutAFactIsAServerFailure)
{
    // Unlike the list reader, this one does not accept a reply without a fact: plain text, an
    // array and a missing message all throw.
    for (const char *reply : {R"({"message":"ok"})", R"({"message":[]})", R"({})"}) {
        try {
            MemoryRepository::changedFactFromReply(objectOf(reply), "confirm");
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // and fails the test as well.
            ADD_FAILURE() << reply;
        } catch (const ServerFailure &failure) {
            EXPECT_EQ(failure.message(), "Invalid response from memory confirm.");
        }
    }
    // A fact with nothing but a name is enough for a valid reply. The second argument names the
    // operation and appears in the failure message, as "confirm" does above.
    EXPECT_EQ(
        MemoryRepository::changedFactFromReply(objectOf(R"({"message":{"name":"m"}})"), "update")
            .name,
        "m");
}

} // namespace tavrik::test::memory_readers_test
