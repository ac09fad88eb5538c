/*
 * Follows the path from a session to the assistant in use: a signed-in client asks the site for
 * its info, and a site name in the answer gives it a channel and the remote assistant. With nobody
 * signed in no call is made and the local assistant serves. The tests give the fake site its
 * replies before starting the harness, then await the info, and only after that read the channel,
 * which depends on it. Signing out disposes the channel.
 */
#include "features/assistant/application/assistant_repository_provider.h"
#include "features/assistant/data/assistant_channel_provider.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/data/local_assistant.h"

#include "support/session_harness.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString infoPath = QStringLiteral("/api/method/tavrik_ai.tavrik_ai.chat.info");
const AuthCredentials signedIn = SessionCredentials{"anna@tavrik.kz", "sid-1"};

struct InfoCase
{
    const char *name;
    // GoogleTest prints a parameter with this when a case fails; without it the output would be
    // the raw bytes of the struct.
    friend void PrintTo(const InfoCase &c, std::ostream *out) { *out << c.name; }
    FakeReply reply;
    std::optional<AssistantInfo> expected; // none: no information
    // Cases that leave these two out expect neither a failure nor a channel.
    bool fails = false;
    bool hasChannel = false;
};

class AssistantInfoTest : public ::testing::TestWithParam<InfoCase>
{
};

// The container belongs to the harness, so the returned reference is good only as long as the
// caller's harness lives.
Container &startSignedIn(SessionHarness &harness, const FakeReply &info)
{
    harness.storeSession(signedIn);
    harness.site.on("GET", "/api/method/frappe.auth.get_logged_user",
                    FakeReply::message("anna@tavrik.kz"));
    harness.site.on("GET", infoPath, info);
    Container &container = harness.start();
    harness.settledSession();
    return container;
}

} // namespace

TEST_P(AssistantInfoTest, TheServersAnswerDecidesWhetherThereIsAChannel)
{
    SessionHarness harness;
    Container &container = startSignedIn(harness, GetParam().reply);
    std::optional<AssistantInfo> info;
    bool failed = false;
    // The future throws what the call failed with. Catching it leaves info empty, so a failed call
    // and an answer without information differ only in the flag.
    try {
        info = awaitTask(container.future(assistantInfoProvider));
    } catch (const std::exception &) {
        failed = true;
    }
    EXPECT_EQ(failed, GetParam().fails);
    EXPECT_EQ(info, GetParam().expected);
    // Having information is not enough: the EmptySite case yields an AssistantInfo, yet no
    // channel, as there is no site to connect to.
    EXPECT_EQ(container.read(assistantChannelProvider) != nullptr, GetParam().hasChannel);
    EXPECT_EQ(container.read(assistantIsRemoteProvider), GetParam().hasChannel);
    EXPECT_EQ(harness.site.requestsTo(infoPath).first().method, "GET");
}

// An absent or null message is a valid way to say there is no assistant, and does not fail. A
// message of the wrong type, such as the plain string "s1", fails just as a 500 does.
INSTANTIATE_TEST_SUITE_P(
    Replies, AssistantInfoTest,
    ::testing::Values(
        InfoCase{"SiteWithoutEvent", FakeReply::message(QJsonObject{{"site", "s1"}}),
                 AssistantInfo{"s1", "tavrik_ai_chat"}, false, true},
        InfoCase{"SiteAndEvent", FakeReply::message(QJsonObject{{"site", "s1"}, {"event", "ev"}}),
                 AssistantInfo{"s1", "ev"}, false, true},
        InfoCase{"EmptySite", FakeReply::message(QJsonObject{{"site", ""}}),
                 AssistantInfo{"", "tavrik_ai_chat"}},
        InfoCase{"NoMessage", FakeReply::json(QJsonObject{{"ok", true}}), std::nullopt},
        InfoCase{"NullMessage", FakeReply::json(QJsonObject{{"message", QJsonValue::Null}}),
                 std::nullopt},
        InfoCase{"MessageNotAnObject", FakeReply::message("s1"), std::nullopt, true},
        InfoCase{"ServerFailure", FakeReply::failure(500, "Exception"), std::nullopt, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AssistantChannelProvider, NobodySignedInMeansNoCallAndTheLocalAssistant)
{
    SessionHarness harness;
    // A working reply is registered although no call is expected, so an unwanted call would
    // succeed and show in the checks below.
    harness.site.on("GET", infoPath, FakeReply::message(QJsonObject{{"site", "s1"}}));
    Container &container = harness.start();
    harness.settledSession();
    EXPECT_EQ(awaitTask(container.future(assistantInfoProvider)), std::nullopt);
    EXPECT_EQ(container.read(assistantChannelProvider), nullptr);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<LocalAssistant>(container.read(assistantRepositoryProvider)));
    EXPECT_TRUE(harness.site.requestsTo(infoPath).isEmpty());
}

TEST(AssistantChannelProvider, TheChannelFollowsTheSessionAndIsDisposedAtSignOut)
{
    SessionHarness harness;
    Container &container = startSignedIn(harness, FakeReply::message(QJsonObject{{"site", "s1"}}));
    awaitTask(container.future(assistantInfoProvider));
    // This shared pointer keeps the channel alive past the sign-out, so that it can still be asked
    // whether it was disposed.
    const auto channel =
        std::dynamic_pointer_cast<FrappeSocketChannel>(container.read(assistantChannelProvider));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->endpoint(), FrappeSocketChannel::endpointFor(harness.site.url(), "s1"));
    EXPECT_EQ(channel->handshakeHeaders().first(),
              (std::pair<QByteArray, QByteArray>{"Cookie", "sid=sid-1"}));
    // Held to the end of the test, so the sign-out happens while the repository still has a
    // listener.
    auto subscription = container.listen(assistantRepositoryProvider, [](const auto &) {});

    harness.site.on("GET", "/api/method/logout", FakeReply::json(QJsonObject{}));
    awaitTask(harness.controller().signOut());
    EXPECT_TRUE(channel->isDisposed());
    EXPECT_EQ(container.read(assistantChannelProvider), nullptr);
    EXPECT_FALSE(container.read(assistantIsRemoteProvider));
}
