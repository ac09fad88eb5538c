/*
 * Follows a production command through the real queue, its store and the banner when the answer to
 * its first request never arrives. The harness keeps the fake site and the storage, while an
 * ApplicationRun holds what lives as long as one start of the application, so ending one run and
 * creating another on the same harness is a restart. A command that got no answer is stored with
 * its key, shown by the banner, and sent again under that key either after another call succeeds
 * or when the queue's timer fires. Replies have to be routed before the step that triggers a send.
 */
#include "core/api/http_client_providers.h"
#include "core/auth/session_controller.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/outbox/data/secure_mutation_outbox_store.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/outbox/presentation/mutation_outbox_banner.h"
#include "features/production/data/production_command_repository.h"

#include "core/design/design_fixture.h"
#include "features/outbox/outbox_test_support.h"
#include "support/manual_timers.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// One run of the application: its container, and the banner as the shell shows it.
struct ApplicationRun
{
    // Outlives the run: its storage is what carries a waiting command from one run to the next.
    SessionHarness &harness;
    Router router{RouteTable::application(), {}, QStringLiteral("/chat")};
    QWidget window;
    MutationOutboxBanner *banner = nullptr;

    ApplicationRun(SessionHarness &harness, const ManualTimers &timers)
        : harness(harness)
    {
        std::vector<Override> overrides{
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
            mutationOutboxTimersProvider.overrideWithValue(timers.timers())};
        for (Override &queue : commandQueueOverrides())
            overrides.push_back(std::move(queue));
        // Creates the container, so it has to come before the banner and before any read of a
        // provider.
        harness.start(std::move(overrides));
        // Nobody signs in here: the session comes from the one the fixture stored beforehand.
        EXPECT_TRUE(harness.settledSession().valueOrNull()->isSignedIn());
        auto *column = new QVBoxLayout(&window);
        banner = new MutationOutboxBanner(*harness.container, router, &window);
        column->addWidget(banner);
        window.resize(720, 200);
        window.show();
    }
    ~ApplicationRun()
    {
        // The banner was built on the container, so it goes first. Deleting it also takes it out
        // of its parent window, which is destroyed later as a member and does not delete it again.
        delete banner;
        harness.container.reset();
    }

    // An empty string means the banner is hidden, so one comparison covers both visibility and
    // text.
    QString bannerText() const
    {
        if (banner->isHidden())
            return {};
        return banner->findChild<QLabel *>("outboxBannerPending")->text();
    }
};

class CommandQueueEndToEndTest : public ThemedTest
{
protected:
    SessionHarness harness;
    ManualTimers timers; // the queue's pauses
    const QString user = "anna@tavrik.kz";

    void SetUp() override
    {
        ThemedTest::SetUp();
        // Has to be stored before a run starts, as start-up reads it.
        harness.storeSession(SessionCredentials{user, "sid-1"});
        harness.site.on("GET", "/api/method/frappe.auth.get_logged_user", FakeReply::message(user));
    }

    // Opens a store of its own on the harness's storage, so it sees what was saved, not what the
    // queue holds in memory. A missing entry and an empty list both give an empty array.
    QJsonArray storedPending()
    {
        SecureMutationOutboxStore store(harness.storage);
        const auto text = awaitTask(store.read({harness.site.url(), user}, OutboxEntry::Waiting));
        return QJsonDocument::fromJson(text.value_or("").toUtf8())
            .object()
            .value("pending")
            .toArray();
    }
};

} // namespace

TEST_F(CommandQueueEndToEndTest, ACommandCompletedOfflineReachesTheServerAfterARestart)
{
    // Declared outside the block so that it survives the first run and can be compared after the
    // restart.
    QString key;
    {
        // The end of this block destroys the run and its container, as quitting the application
        // would.
        ApplicationRun run(harness, timers);
        EXPECT_EQ(run.bannerText(), QString());

        harness.site.on("POST", completeRoute, FakeReply::drop());
        const auto repository = harness.container->read(productionCommandRepositoryProvider);
        EXPECT_THROW(awaitTask(repository->completeOperation("Раскрой", "WO-7", 3, 0)),
                     MutationQueued);

        // The banner catches up on a later turn of the event loop, hence the wait instead of a
        // direct check.
        ASSERT_TRUE(waitUntil([&] { return run.bannerText() == "1 command waiting to send"; }));
        const QJsonArray stored = storedPending();
        ASSERT_EQ(stored.size(), 1);
        key = stored.first().toObject().value("key").toString();
        EXPECT_EQ(stored.first().toObject().value("path").toString(), completePath);
        EXPECT_EQ(stored.first().toObject().value("params").toObject().value("operation"),
                  QJsonValue("Раскрой"));
    }

    ApplicationRun restarted(harness, timers);
    ASSERT_TRUE(waitUntil([&] { return restarted.bannerText() == "1 command waiting to send"; }));
    // The same key shows that the command was loaded from storage, not created anew.
    EXPECT_EQ(harness.container->read(mutationOutboxProvider)->snapshot().pending.first().key, key);

    // The server is back: the next successful answer of any call sends the command again.
    harness.site.clearRequests();
    // Routed before the ping, because the ping's answer is what sets off the new send. The timers
    // are not fired in this test, so they cannot be the cause.
    harness.site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    harness.site.on("GET", "/api/method/app.ping", FakeReply::message("pong"));
    awaitTask(harness.container->read(frappeClientProvider).callMethod("app.ping"));

    ASSERT_TRUE(waitUntil([&] { return restarted.banner->isHidden(); }));
    const auto resent = harness.site.requestsTo(completeRoute);
    // The recorded requests were cleared after the restart, so the dropped first one is not
    // counted.
    ASSERT_EQ(resent.size(), 1);
    EXPECT_EQ(resent.first().json().value("idempotency_key").toString(), key);
    EXPECT_TRUE(storedPending().isEmpty());
}

// Any successful answer starts a re-send run while commands wait; a command whose own request is
// still on its way is not part of it, so one command makes one request at a time.
TEST_F(CommandQueueEndToEndTest, ACommandOnItsWayIsSentAgainOnlyAfterItsRequestHasEnded)
{
    ApplicationRun run(harness, timers);
    const auto outbox = harness.container->read(mutationOutboxProvider);
    harness.site.on("POST", completeRoute, FakeReply::stall());
    harness.site.on("GET", "/api/method/app.ping", FakeReply::message("pong"));
    const auto repository = harness.container->read(productionCommandRepositoryProvider);
    // Kept without awaiting it: the command's own request has to stay open while the ping is
    // answered.
    auto completing = repository->completeOperation("Раскрой", "WO-7", 3, 0);
    // Shows that the request has reached the site before the ping goes out.
    ASSERT_TRUE(waitUntil([&] { return harness.site.stalledCount() == 1; }));
    const auto client = harness.container->read(frappeClientProvider);

    awaitTask(client.callMethod("app.ping"));
    // Ends either when the queue is idle or when a second request appears, so a wrong send fails
    // the count below at once instead of running into a timeout.
    ASSERT_TRUE(waitUntil(
        [&] { return !outbox->isBusy() || harness.site.requestsTo(completeRoute).size() > 1; }));
    // Gives a late second request time to arrive before the count.
    ASSERT_TRUE(waitUntilSettled(harness.site));
    ASSERT_EQ(harness.site.requestsTo(completeRoute).size(), 1) << "one request, not two";
    const QString key =
        harness.site.requestsTo(completeRoute).first().json().value("idempotency_key").toString();

    // The held request ends without an answer: the command waits, and the queue's next try
    // sends it.
    harness.site.answerStalled(FakeReply::partial(FakeReply::message(QJsonObject{}), 0));
    // There has to be a partial answer before it can be dropped.
    ASSERT_TRUE(waitUntil([&] { return harness.site.partialCount() == 1; }));
    harness.site.dropPartial();
    EXPECT_THROW(awaitTask(std::move(completing)), MutationQueued);
    harness.site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "ok"}}));
    // Stands in for the queue's pause running out, so the test does not wait in real time.
    timers.fireAll();

    // An empty snapshot alone is not enough: the run has to be over before the requests are
    // counted.
    ASSERT_TRUE(waitUntil([&] { return outbox->snapshot().isEmpty() && !outbox->isBusy(); }));
    const auto sent = harness.site.requestsTo(completeRoute);
    // Nothing was cleared in this test, so the two are the held request and its one repeat.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().json().value("idempotency_key").toString(), key);
    EXPECT_TRUE(storedPending().isEmpty());
}
