/*
 * Checks how confirming, updating and deleting a fact alter the list held by the controller, and
 * what happens to that list when a call fails. Each test registers its routes, calls start() and
 * waits for the first load before it uses the controller. Calls are then run to their end with
 * awaitTask(), or with failureOf() when the error itself is wanted, and the state is read back
 * from the provider.
 */
#include "memory_site_fixture.h"
#include "support/failure_of.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

using test::FakeReply;

class MemoryControllerTest : public test::MemorySiteTest
{
protected:
    MemoryController &controller() { return harness.container->notifier(memoryControllerProvider); }

    QList<MemoryFact> loaded()
    {
        return test::awaitTask(harness.container->future(memoryControllerProvider));
    }

    // Condenses each fact to one string so order, text and confirmation are compared together: a
    // confirmed b reads "b=text of b!". The state must hold a value.
    QStringList texts()
    {
        QStringList result;
        const AsyncValue<QList<MemoryFact>> state =
            harness.container->read(memoryControllerProvider);
        for (const MemoryFact &fact : state.requireValue())
            result.append(fact.name + "=" + fact.text + (fact.confirmed ? "!" : ""));
        return result;
    }
};

TEST_F(MemoryControllerTest, ChangesReplaceOrRemoveByNameInPlaceAfterTheServerAnswered)
{
    // The name b occurs twice on purpose, to show that a change reaches every fact of that name
    // and not just the first.
    routeList(QJsonArray{fact("a", "A"), fact("b", "B"), fact("c", "C"), fact("b", "B again")});
    routeChanges();
    start();
    ASSERT_EQ(loaded().size(), 4);

    test::awaitTask(controller().confirmFact("b"));
    // Both entries take on the fact from the reply, so "B" and "B again" end up alike, and each
    // keeps its place around c.
    EXPECT_EQ(texts(), (QStringList{"a=A", "b=text of b!", "c=C", "b=text of b!"}));
    const QJsonObject sent = calls(MemoryRepository::confirmPath).value(0).json();
    EXPECT_EQ(sent, (QJsonObject{{"name", "b"}}));

    // An empty text is a valid update and not a deletion. It is sent under both "value" and
    // "text".
    test::awaitTask(controller().updateFact("c", ""));
    EXPECT_EQ(texts(), (QStringList{"a=A", "b=text of b!", "c=", "b=text of b!"}));
    EXPECT_EQ(calls(MemoryRepository::updatePath).value(0).json(),
              (QJsonObject{{"name", "c"}, {"value", ""}, {"text", ""}}));

    test::awaitTask(controller().deleteFact("b"));
    EXPECT_EQ(texts(), (QStringList{"a=A", "c="}));
    EXPECT_EQ(calls(MemoryRepository::deletePath).value(0).json(), (QJsonObject{{"name", "b"}}));
}

TEST_F(MemoryControllerTest, AFailedChangeReachesTheCallerAndLeavesTheList)
{
    routeList(QJsonArray{fact("a", "A")});
    // The call succeeds, but "ok" is not a fact, so the confirm has to fail on reading the reply.
    // The delete below fails on the server instead, and its message comes through unchanged.
    harness.site.on("POST", path(MemoryRepository::confirmPath), FakeReply::message("ok"));
    harness.site.on(
        "POST", path(MemoryRepository::deletePath),
        FakeReply::failure(417, "frappe.exceptions.ValidationError", {"Fact is locked"}));
    start();
    loaded();

    const test::Failure confirm = test::failureOf(controller().confirmFact("a"));
    EXPECT_EQ(confirm.kind, "ServerFailure");
    EXPECT_EQ(confirm.message, "Invalid response from memory confirm.");
    const test::Failure remove = test::failureOf(controller().deleteFact("a"));
    EXPECT_EQ(remove.message, "Fact is locked");
    EXPECT_EQ(texts(), QStringList{"a=A"});
}

TEST_F(MemoryControllerTest, RefreshShowsLoadingThenTheFailureAndAChangeLeavesAFailedStateAlone)
{
    routeList(QJsonArray{fact("a", "A")});
    routeChanges();
    start();
    loaded();
    // Replaces the list route after the first load, so only the refresh meets the failure.
    harness.site.on("GET", path(MemoryRepository::listPath),
                    FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    // The task is kept and not awaited yet, because the loading state can only be seen between the
    // start of the refresh and its end.
    auto refreshing = controller().refresh();
    EXPECT_TRUE(harness.container->read(memoryControllerProvider).isLoading());
    test::awaitTask(std::move(refreshing));
    const AsyncValue<QList<MemoryFact>> failed = harness.container->read(memoryControllerProvider);
    ASSERT_TRUE(failed.hasError());
    EXPECT_EQ(test::describe(failed.error()).kind, "PermissionFailure");

    EXPECT_TRUE(failed.hasValue()) << "the facts shown before stay";

    // The server accepts this confirm, yet the error stays: a change to one fact must not make a
    // failed list look freshly loaded.
    test::awaitTask(controller().confirmFact("a"));
    const AsyncValue<QList<MemoryFact>> after = harness.container->read(memoryControllerProvider);
    EXPECT_TRUE(after.hasError());
}

} // namespace
} // namespace tavrik
