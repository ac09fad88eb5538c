/*
 * Checks the exact requests the AI settings repository sends and how it reads the replies, without
 * any screen. Each test registers the routes, starts the session, awaits a repository task and
 * then compares the recorded body or the returned value. Cases that need another reply register it
 * over the same path just before the call. The last test goes through the provider in the
 * container instead, to show when the list is fetched again.
 */
#include "ai_settings_fixture.h"
#include "core/api/json_type_error.h"
#include "support/failure_of.h"
#include "support/requests_settled.h"

namespace tavrik::test::ai_settings_repository_test {

using test::FakeReply;
using Repo = AiSettingsRepository;

// An empty subclass gives these tests a suite name of their own, because TEST_F names the suite
// after the fixture class.
class AiSettingsRepositoryTest : public test::AiSettingsSiteTest
{
};

TEST_F(AiSettingsRepositoryTest, SaveBodies)
{
    struct Case
    {
        QString model, baseUrl, key;
        QByteArray body;
    };
    // An empty model or base address is still sent, as an empty text, but an empty key leaves
    // api_key out altogether. A key is not trimmed: " sk-1 " goes out with both spaces.
    const Case cases[] = {
        {"gpt-4o", "", "",
         R"({"provider":"openai","enabled":true,"model":"gpt-4o","base_url":""})"},
        {"", "http://h:1", " sk-1 ",
         R"({"provider":"openai","enabled":true,"model":"","base_url":"http://h:1","api_key":" sk-1 "})"},
        {"m", "", "k",
         R"({"provider":"openai","enabled":true,"model":"m","base_url":"","api_key":"k"})"},
    };
    routeAi();
    start();
    for (const Case &c : cases) {
        // Drops the sign-in requests and those of the case before, so that the count of one below
        // holds in every pass.
        harness.site.clearRequests();
        test::awaitTask(repository()->save("openai", c.model, c.baseUrl, c.key));
        ASSERT_EQ(calls(Repo::savePath).size(), 1);
        // Compared as bytes, so the order of the members matters as well as their values.
        EXPECT_EQ(calls(Repo::savePath).first().body, c.body);
    }
}

TEST_F(AiSettingsRepositoryTest, SetDefaultAndTestSendTheirBodies)
{
    routeAi();
    start();
    test::awaitTask(repository()->setDefault("groq", "llama"));
    ASSERT_EQ(calls(Repo::setDefaultPath).size(), 1);
    EXPECT_EQ(calls(Repo::setDefaultPath).first().body, R"({"provider":"groq","model":"llama"})");

    const AiTestResult passed = test::awaitTask(repository()->test("groq"));
    EXPECT_EQ(passed, (AiTestResult{QStringLiteral("ok"), true}));
    EXPECT_EQ(calls(Repo::testPath).first().body, R"({"provider":"groq"})");

    // A null message and a null "ok" both read as a default result, not as a failure.
    const std::pair<QJsonValue, AiTestResult> replies[] = {
        {QJsonValue(), AiTestResult{}},
        {QJsonObject{{"ok", false}, {"code", "auth"}}, AiTestResult{QStringLiteral("auth"), false}},
        {QJsonObject{{"ok", QJsonValue()}}, AiTestResult{}},
    };
    for (const auto &[message, expected] : replies) {
        harness.site.on("POST", path(Repo::testPath), FakeReply::message(message));
        EXPECT_EQ(test::awaitTask(repository()->test("groq")), expected);
    }
    // A present "ok" that is not a bool fails the call, unlike the null above.
    harness.site.on("POST", path(Repo::testPath), FakeReply::message(QJsonObject{{"ok", "yes"}}));
    EXPECT_EQ(test::failureOf(repository()->test("groq")).kind, "other");
}

TEST_F(AiSettingsRepositoryTest, ListIsStrictAboutItsShape)
{
    routeAi();
    start();
    const AiProviderList list = test::awaitTask(repository()->list());
    EXPECT_EQ(list.defaultProvider, "openai");
    ASSERT_EQ(list.providers.size(), 3);
    EXPECT_EQ(list.providers[2].provider, "ollama");

    // Null stands for an empty list, whether it is the whole message or just "providers". An empty
    // object inside the list still counts as one provider, since all its members have defaults.
    const std::pair<QJsonValue, int> readable[] = {
        {QJsonValue(), 0},
        {QJsonObject{{"providers", QJsonValue()}}, 0},
        {QJsonObject{{"providers", QJsonArray{QJsonObject{}}}}, 1},
    };
    for (const auto &[message, count] : readable) {
        harness.site.on("GET", path(Repo::listPath), FakeReply::message(message));
        EXPECT_EQ(test::awaitTask(repository()->list()).providers.size(), count);
    }
    // One bad part fails the whole read: a message that is a list, "providers" that is a map, an
    // entry that is a number, a default that is no text, or a single wrongly typed flag inside a
    // provider.
    const QJsonValue broken[] = {
        QJsonArray{},
        QJsonObject{{"providers", QJsonObject{}}},
        QJsonObject{{"providers", QJsonArray{5}}},
        QJsonObject{{"default_provider", 1}},
        QJsonObject{{"providers", QJsonArray{QJsonObject{{"configured", "true"}}}}},
    };
    for (const QJsonValue &message : broken) {
        harness.site.on("GET", path(Repo::listPath), FakeReply::message(message));
        const test::Failure failure = test::failureOf(repository()->list());
        EXPECT_EQ(failure.kind, "other") << message.toVariant().toString().toStdString();
    }
}

TEST_F(AiSettingsRepositoryTest, CascadeFromMessageElseData)
{
    routeAi();
    start();
    const QList<AiCascadeStep> fromMessage = test::awaitTask(repository()->cascade());
    ASSERT_EQ(fromMessage.size(), 2);
    // The site sent this position as the text "2".
    EXPECT_EQ(fromMessage[1].position, 2);

    struct Case
    {
        QJsonObject reply;
        int count;
    };
    // A null or missing message falls back to "data", where the entry 3 is skipped because it is
    // no object, leaving 1 step. Any other message is used even if it is no list: the map in the
    // third case gives 0 steps although "data" holds one.
    const Case cases[] = {
        {{{"message", QJsonValue()}, {"data", QJsonArray{QJsonObject{{"provider", "a"}}, 3}}}, 1},
        {{{"data", QJsonArray{QJsonObject{}, QJsonObject{}}}}, 2},
        {{{"message", QJsonObject{{"steps", QJsonArray{}}}}, {"data", QJsonArray{QJsonObject{}}}},
         0},
        {{{"message", "none"}}, 0},
    };
    for (const Case &c : cases) {
        // The reply is sent as the whole body here, because the cases set "message" and "data"
        // side by side.
        harness.site.on("GET", path(Repo::cascadePath), FakeReply::json(c.reply));
        EXPECT_EQ(test::awaitTask(repository()->cascade()).size(), c.count);
    }
}

TEST_F(AiSettingsRepositoryTest, TheListIsKeptUntilInvalidated)
{
    routeAi();
    Container &container = start();
    // The first read starts the request and returns before the reply is in, hence the wait for a
    // value.
    container.read(aiProvidersProvider);
    ASSERT_TRUE(test::waitUntil(
        [&] { return container.read(aiProvidersProvider).valueOrNull() != nullptr; }));
    // A second read must be served from the kept value. Waiting for the site to settle before
    // counting gives an unwanted request time to show up.
    container.read(aiProvidersProvider);
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(calls(Repo::listPath).size(), 1);
    // After invalidating, the next read has to ask the site again, which brings the count to two.
    container.invalidate(aiProvidersProvider);
    container.read(aiProvidersProvider);
    EXPECT_TRUE(test::waitUntil([&] { return calls(Repo::listPath).size() == 2; }));
}

} // namespace tavrik::test::ai_settings_repository_test
