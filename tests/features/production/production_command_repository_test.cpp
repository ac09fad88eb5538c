/*
 * Runs one script over each production command: a send that the server answers, a send whose
 * connection drops, and a send that meets a conflict. The steps share one fake site and one
 * repository, so their order matters: the command left in the outbox by the second step has to be
 * gone before the third sends the same one again. A case holds the call, the path and the start of
 * the expected body, so another command is covered by one more entry.
 */
#include "features/outbox/domain/mutation_queued.h"
#include "features/production/data/production_command_repository.h"

#include "features/outbox/outbox_test_support.h"
#include "support/failure_of.h"
#include "support/fake_site.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace tavrik::test::production_command_repository_test {

using CommandCase = QueuedCommandCase<ProductionCommandRepository>;

class ProductionCommandRepositoryTest : public ::testing::TestWithParam<CommandCase>
{
protected:
    FakeSite site;
    ProductionCommandRepository repository{clientOf(site)}; // with an outbox of its own
};

TEST_P(ProductionCommandRepositoryTest, SendsThroughTheQueueAndReturnsTheMessage)
{
    const QString route = "/api/method/" + GetParam().path;
    site.on("POST", route, FakeReply::message(QJsonObject{{"status", "ok"}}));
    awaitTask(GetParam().send(repository));
    ASSERT_EQ(site.requests().size(), 1);
    const QByteArray body = site.requests().first().body;
    // The expected text has no closing brace because the key follows the command's own fields.
    // What comes after "mobile-" is left uncompared.
    EXPECT_TRUE(body.startsWith(GetParam().body + R"(,"idempotency_key":"mobile-)")) << body.data();

    site.on("POST", route, FakeReply::drop());
    EXPECT_THROW(awaitTask(GetParam().send(repository)), MutationQueued);
    EXPECT_EQ(repository.outbox()->snapshot().pendingCount(), 1);
    EXPECT_EQ(repository.outbox()->snapshot().pending.first().path, GetParam().path);

    // A drop leaves the command pending, while a 409 is an answer: the retry takes it off the
    // queue, and the direct send below reports it to its caller.
    site.on("POST", route, FakeReply::failure(409, "TimestampMismatchError", {"Изменено"}));
    // The queued one is refused when sent again; a start of the same order waits until then.
    awaitTask(repository.outbox()->retryPending(clientOf(site)));
    ASSERT_EQ(repository.outbox()->snapshot().pendingCount(), 0);
    EXPECT_EQ(failureOf(GetParam().send(repository)).kind, "ConflictFailure");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ProductionCommandRepositoryTest,
    ::testing::Values(
        CommandCase{"Start", [](const auto &r) { return discardResult(r.start("SO-0042")); },
                    ProductionCommandRepository::startPath, R"({"sales_order":"SO-0042")"},
        CommandCase{"CompleteOperation",
                    [](const auto &r) {
                        return discardResult(r.completeOperation("Раскрой", "WO-7", 3, 0.5));
                    },
                    ProductionCommandRepository::completeOperationPath,
                    R"({"operation":"Раскрой","work_order":"WO-7","qty":3,"scrap_qty":0.5)"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace tavrik::test::production_command_repository_test
