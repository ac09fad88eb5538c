/*
 * Checks a write whose connection breaks after the site has read it, when the sender cannot know
 * whether it was carried out. Sent through the outbox, it stays pending and is repeated by a retry
 * under the same key; sent directly, it goes out once and its failure maps to the text for an
 * unconfirmed write. Both tests let the site settle before counting, as a repeat by the network
 * layer could arrive after the failure.
 */
#include "core/design/states/error_message.h"
#include "features/outbox/data/mutation_outbox.h"
#include "features/outbox/domain/mutation_queued.h"

#include "features/outbox/outbox_test_support.h"
#include "support/fake_site.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// A site whose connection breaks once after it read a write: the network layer would send the
// write again by itself if it could, and the site would answer it.
class UnconfirmedWriteTest : public ::testing::Test
{
protected:
    FakeSite site;
    FrappeClient client = clientOf(site);

    void SetUp() override
    {
        // The drop applies to one request, and later ones get this answer, so an unwanted repeat
        // would succeed and show up in the request count.
        site.on("POST", completeRoute, FakeReply::message(QJsonObject{{"status", "completed"}}));
        site.dropOnceAfterReading("POST", completeRoute);
    }
};

} // namespace

TEST_F(UnconfirmedWriteTest, AQueuedCommandStaysQueuedAndIsSentAgainOnlyByTheQueueWithItsKey)
{
    MutationOutbox outbox;
    const MethodParams params{{"operation", "Раскрой"}, {"work_order", "WO-7"}, {"qty", 3.0}};
    EXPECT_THROW(awaitTask(outbox.execute(client, completePath, params)), MutationQueued);
    ASSERT_TRUE(waitUntilSettled(site));
    ASSERT_EQ(site.requestsTo(completeRoute).size(), 1);
    ASSERT_EQ(outbox.pendingCount(), 1);
    const QString key = outbox.snapshot().pending.first().key;
    EXPECT_EQ(sentKeys(site).last(), key);

    awaitTask(outbox.retryPending(client));
    // The second request meets no drop, so the command is answered and leaves the queue.
    EXPECT_EQ(site.requestsTo(completeRoute).size(), 2);
    EXPECT_EQ(sentKeys(site).last(), key);
    EXPECT_EQ(outbox.pendingCount(), 0);
}

TEST_F(UnconfirmedWriteTest, ADirectWriteIsSentOnceAndShowsThatItMayHaveBeenSaved)
{
    std::exception_ptr failure;
    try {
        awaitTask(client.callMethod(completePath, MethodParams{{"qty", 3.0}}, true));
    } catch (...) {
        failure = std::current_exception();
    }
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(completeRoute).size(), 1);
    DesignStrings strings;
    strings.writeUnconfirmed = QStringLiteral("Мүмкін сақталған болар: алдымен тексеріңіз.");
    EXPECT_EQ(errorMessageOf(failure, strings), strings.writeUnconfirmed);
}
