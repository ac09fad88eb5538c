// The queue's last guards against a command sent twice or under another user: each stands behind
// a guard of another layer (a page rebuilt with the session, a control that knows a start waits),
// and each row here is what gets through when the guard alone is gone.

#include "core/api/frappe_exception.h"
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/domain/mutation_queued.h"
#include "features/production/data/production_command_repository.h"

#include "features/outbox/outbox_test_support.h"
#include "support/fake_site.h"
#include "support/manual_timers.h"
#include "support/wait_for.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>

namespace tavrik::test::write_backstops_test {
namespace {

const MutationOutboxScope anna{"https://erp.example.kz", "anna"};
const MutationOutboxScope boris{"https://erp.example.kz", "boris"};
const QString startRoute = "/api/method/" + ProductionCommandRepository::startPath;

struct WriteBackstops
{
    FakeSite site;
    FrappeClient client = clientOf(site);
    std::shared_ptr<ControlledOutboxStore> store = std::make_shared<ControlledOutboxStore>();
    std::shared_ptr<MutationOutbox> outbox = std::make_shared<MutationOutbox>(store);
    ManualTimers timers;

    // Anna's queue, bound to her session: `client` is its client.
    void openForAnna()
    {
        awaitTask(outbox->activate(anna));
        outbox->followSession(
            [own = client](const MutationOutboxScope &scope) -> std::optional<FrappeClient> {
                if (scope != anna)
                    return std::nullopt;
                return own;
            },
            timers.timers());
    }
};

struct BackstopCase
{
    const char *name;
    friend void PrintTo(const BackstopCase &c, std::ostream *out) { *out << c.name; }
    std::function<void(WriteBackstops &)> act;
    int requests; // that reached the site
    int waiting;  // in Anna's queue, in memory and stored
};

class WriteBackstopTest : public ::testing::TestWithParam<BackstopCase>
{
protected:
    WriteBackstops t;
};

int storedWaiting(const WriteBackstops &t)
{
    return int(t.store->document(anna).value("pending").toArray().size());
}

TEST_P(WriteBackstopTest, NothingGetsThrough)
{
    t.openForAnna();
    GetParam().act(t);
    // A read answered after the act: a write it had let through went out before it.
    t.site.on("GET", "/api/method/app.api.read", FakeReply::message("ok"));
    awaitTask(t.client.callMethod(QStringLiteral("app.api.read")));
    EXPECT_EQ(t.site.requestsTo("/api/method/tavrik_manufacturing*").size(), GetParam().requests);
    EXPECT_EQ(t.outbox->pendingCount(), GetParam().waiting);
    EXPECT_EQ(storedWaiting(t), GetParam().waiting);
}

// A page kept across a change of user still holds the client of the session before: the queue
// neither sends over it nor keeps the command for the user now signed in.
void commandOverAPreviousSessionsClient(WriteBackstops &t)
{
    t.site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
    const FrappeClient previous = clientOf(t.site);
    EXPECT_THROW(awaitTask(t.outbox->execute(previous, completePath, {{"operation", "Раскрой"}})),
                 AuthFailure);
}

// Boris's command, kept for his next sign-in, reaches the queue when it is already Anna's.
void heldForAnotherUser(WriteBackstops &t)
{
    EXPECT_FALSE(awaitTask(t.outbox->hold(boris, completePath, {{"operation", "Раскрой"}})));
    EXPECT_TRUE(awaitTask(t.outbox->hold(anna, completePath, {{"operation", "Кромка"}})))
        << "the queue's own user's command is kept";
}

// Offline, the order is started from its page, then again from the orders list: the second
// start is the first, waiting with its key, not a second command under a new one.
void secondStartOfAWaitingOrder(WriteBackstops &t)
{
    t.site.on("POST", startRoute, FakeReply::drop());
    const ProductionCommandRepository repository(t.client, t.outbox);
    QString firstKey;
    try {
        awaitTask(repository.start(QStringLiteral("SO-0042")));
        ADD_FAILURE() << "the start was taken for done";
    } catch (const MutationQueued &queued) {
        firstKey = queued.key();
    }
    try {
        awaitTask(repository.start(QStringLiteral("SO-0042")));
        ADD_FAILURE() << "the second start was taken for done";
    } catch (const MutationQueued &queued) {
        EXPECT_EQ(queued.key(), firstKey);
    }
}

INSTANTIATE_TEST_SUITE_P(Guards, WriteBackstopTest,
                         ::testing::Values(BackstopCase{"ACommandOverAPreviousSessionsClient",
                                                        commandOverAPreviousSessionsClient, 0, 0},
                                           BackstopCase{"ACommandHeldForAnotherUser",
                                                        heldForAnotherUser, 0, 1},
                                           BackstopCase{"ASecondStartOfAWaitingOrder",
                                                        secondStartOfAWaitingOrder, 1, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrik::test::write_backstops_test
