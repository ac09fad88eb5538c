#include "core/api/http_client_providers.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/application/outbox_snapshot_provider.h"
#include "features/outbox/domain/mutation_queued.h"

#include "features/outbox/outbox_test_support.h"
#include "support/manual_timers.h"
#include "support/session_harness.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

class MutationOutboxProvidersTest : public ::testing::Test
{
protected:
    SessionHarness harness;
    ManualTimers timers;

    void SetUp() override
    {
        std::vector<Override> overrides = commandQueueOverrides();
        overrides.push_back(mutationOutboxTimersProvider.overrideWithValue(timers.timers()));
        harness.start(std::move(overrides));
    }

    std::shared_ptr<MutationOutbox> outbox()
    {
        return harness.container->read(mutationOutboxProvider);
    }

    void signIn(const QString &user)
    {
        harness.routeSignIn("sid-" + user, user);
        awaitTask(harness.controller().signIn(harness.site.url(), user, "pw"));
        const MutationOutboxScope expected{harness.site.url(), user};
        ASSERT_TRUE(waitUntil([&] { return outbox()->scope() == expected; }));
    }

    void signOut()
    {
        awaitTask(harness.controller().signOut());
        ASSERT_TRUE(waitUntil([&] { return !outbox()->scope(); }));
    }

    void queueOffline(const QString &operation)
    {
        harness.site.on("POST", completeRoute, FakeReply::drop());
        EXPECT_THROW(awaitTask(outbox()->execute(harness.container->read(frappeClientProvider),
                                                 completePath, {{"operation", operation}})),
                     MutationQueued);
    }
};

QStringList operationsOf(const OutboxSnapshot &snapshot)
{
    QStringList operations;
    for (const auto &command : snapshot.pending)
        operations.append(command.params.value("operation").toString());
    return operations;
}

} // namespace

TEST_F(MutationOutboxProvidersTest, TheQueueFollowsTheSignedInServerAndUser)
{
    const auto queue = outbox();
    EXPECT_EQ(queue->scope(), std::nullopt) << "nobody is signed in";

    signIn("anna@tavrik.kz");
    queueOffline("anna's");
    signOut();
    EXPECT_TRUE(queue->snapshot().isEmpty());

    signIn("boris@tavrik.kz");
    EXPECT_TRUE(queue->snapshot().isEmpty()) << "not anna's commands";
    signOut();

    signIn("anna@tavrik.kz");
    ASSERT_TRUE(waitUntil([&] { return queue->snapshot().pendingCount() == 1; }));
    EXPECT_EQ(operationsOf(queue->snapshot()), QStringList{"anna's"});
    EXPECT_EQ(outbox(), queue) << "one queue for the whole run";
}

TEST_F(MutationOutboxProvidersTest, TheQueueSendsOnItsOwnOverTheSessionClient)
{
    signIn("anna@tavrik.kz");
    queueOffline("Раскрой");
    const QString key = outbox()->snapshot().pending.first().key;

    harness.site.clearRequests();
    harness.site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    ASSERT_EQ(timers.running(), 1);
    EXPECT_EQ(timers.lastDelay(), MutationOutbox::firstPause);
    timers.fireAll();

    ASSERT_TRUE(waitUntil([&] { return outbox()->snapshot().isEmpty(); }));
    const auto resent = harness.site.requestsTo(completeRoute);
    ASSERT_EQ(resent.size(), 1);
    EXPECT_EQ(resent.first().json().value("idempotency_key").toString(), key);
    EXPECT_EQ(resent.first().header("Cookie"), QByteArray("sid=sid-anna@tavrik.kz"));
}

TEST_F(MutationOutboxProvidersTest, TheSnapshotProviderHoldsTheLatestPublishedSnapshot)
{
    signIn("anna@tavrik.kz");
    auto &container = *harness.container;
    std::optional<OutboxSnapshot> latest;
    const auto subscription =
        container.listen(mutationOutboxSnapshotProvider,
                         [&](const std::optional<OutboxSnapshot> &snapshot) { latest = snapshot; });

    queueOffline("Раскрой");
    ASSERT_TRUE(waitUntil([&] { return latest && latest->pendingCount() == 1; }));
    EXPECT_EQ(*latest, outbox()->snapshot());
}
