/*
 * Runs the warehouse commands of the repository against a fake site, one parameterized test for
 * each way of ordering, receiving or shipping. The same command is sent three times in a row:
 * answered, cut off, refused. The order matters, since the request count is checked before the
 * second sending and the queue after it.
 */
#include "features/outbox/domain/mutation_queued.h"
#include "features/warehouse/data/receiving_repository.h"

#include "features/outbox/outbox_test_support.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace tavrik::test::receiving_repository_test {

using CommandCase = QueuedCommandCase<ReceivingRepository>;

class ReceivingRepositoryTest : public ::testing::TestWithParam<CommandCase>
{
protected:
    FakeSite site;
    std::shared_ptr<MutationOutbox> outbox = std::make_shared<MutationOutbox>();
    ReceivingRepository repository{clientOf(site), outbox};
};

TEST_P(ReceivingRepositoryTest, SendsThroughTheQueueAndReturnsTheMessage)
{
    const QString route = "/api/method/" + GetParam().path;
    // A reply without a message comes back whole.
    site.on("POST", route, FakeReply::json(QJsonObject{{"name", "DOC-1"}}));
    awaitTask(GetParam().send(repository));
    ASSERT_EQ(site.requests().size(), 1);
    const QByteArray body = site.requests().first().body;
    EXPECT_TRUE(body.startsWith(GetParam().body + R"(,"idempotency_key":"mobile-)")) << body.data();

    // With the connection dropped the outcome is unknown, so the call throws MutationQueued and
    // the command stays in the outbox under its own path, ready to be sent again.
    site.on("POST", route, FakeReply::drop());
    EXPECT_THROW(awaitTask(GetParam().send(repository)), MutationQueued);
    ASSERT_EQ(outbox->snapshot().pendingCount(), 1);
    EXPECT_EQ(outbox->snapshot().pending.first().path, GetParam().path);

    site.on("POST", route, FakeReply::failure(403, "PermissionError", {"Нет прав"}));
    EXPECT_EQ(failureOf(GetParam().send(repository)).message, "Нет прав");
}

// The expected bodies have no closing brace on purpose: the test appends the start of the
// idempotency key to them, so {"purchase_order":"PO-9" must be followed directly by
// ,"idempotency_key":"mobile-. The rest of the key is left unchecked. Without a supplier the body
// has no supplier field at all.
INSTANTIATE_TEST_SUITE_P(
    Commands, ReceivingRepositoryTest,
    ::testing::Values(
        CommandCase{"OrderFromASupplier",
                    [](const auto &r) { return discardResult(r.order("MR-1", "ТОО Плита")); },
                    ReceivingRepository::orderPath,
                    R"({"material_request":"MR-1","supplier":"ТОО Плита")"},
        CommandCase{"OrderWithoutSupplier",
                    [](const auto &r) { return discardResult(r.order("MR-2")); },
                    ReceivingRepository::orderPath, R"({"material_request":"MR-2")"},
        CommandCase{"Receive", [](const auto &r) { return discardResult(r.receive("PO-9")); },
                    ReceivingRepository::receivePath, R"({"purchase_order":"PO-9")"},
        CommandCase{"Ship", [](const auto &r) { return discardResult(r.ship("SO-3")); },
                    ReceivingRepository::shipPath, R"({"sales_order":"SO-3")"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace tavrik::test::receiving_repository_test
