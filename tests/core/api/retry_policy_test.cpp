/*
 * Checks the retry policy twice: as a plain function from the retries made and the error to an
 * optional delay, and installed in a Container whose providers keep throwing. The table compares
 * one returned delay per case. The container tests drive the retry loop by hand: a build fails,
 * the container starts a timer with the policy's delay, the test fires it and the next build runs.
 * Two global counters record the builds and are reset before each container test.
 */
#include "core/api/frappe_exception.h"
#include "core/api/retry_policy.h"
#include "core/state/state.h"
#include "core/storage/secure_store.h"

#include "support/failure_of.h"
#include "support/manual_timers.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace tavrik;
using namespace std::chrono_literals;

namespace {

struct RetryCase
{
    const char *name;
    friend void PrintTo(const RetryCase &c, std::ostream *out) { *out << c.name; }
    int retriesMade;
    std::exception_ptr error;
    // Empty when the error is final and no further attempt is due.
    std::optional<std::chrono::milliseconds> delay;
};

class RetryPolicyTest : public ::testing::TestWithParam<RetryCase>
{
};

} // namespace

TEST_P(RetryPolicyTest, DelayByRetriesMadeAndKind)
{
    EXPECT_EQ(retryPolicy(GetParam().retriesMade, GetParam().error), GetParam().delay);
}

// The delay doubles with the retries made, 200ms after none and 400ms after one, and after two
// there is none. Some kinds of error are final whatever the count: a validation failure gets no
// delay even at 0 retries.
INSTANTIATE_TEST_SUITE_P(
    Errors, RetryPolicyTest,
    ::testing::Values(
        RetryCase{"FirstServerFailure", 0, std::make_exception_ptr(ServerFailure()), 200ms},
        RetryCase{"SecondNetworkFailure", 1, std::make_exception_ptr(NetworkFailure()), 400ms},
        RetryCase{"ThirdFailureGivesUp", 2, std::make_exception_ptr(ServerFailure()), std::nullopt},
        RetryCase{"Conflict", 0, std::make_exception_ptr(ConflictFailure()), 200ms},
        RetryCase{"AnyOtherError", 1, std::make_exception_ptr(std::runtime_error("x")), 400ms},
        RetryCase{"Validation", 0, std::make_exception_ptr(ValidationFailure()), std::nullopt},
        RetryCase{"NotFound", 0, std::make_exception_ptr(NotFoundFailure()), std::nullopt},
        RetryCase{"Permission", 0, std::make_exception_ptr(PermissionFailure()), std::nullopt},
        RetryCase{"Auth", 0, std::make_exception_ptr(AuthFailure()), std::nullopt},
        RetryCase{"StorageFailure", 0, std::make_exception_ptr(SecureStoreError("x")), 200ms},
        RetryCase{"KeyringLeftLocked", 0, std::make_exception_ptr(SecureStoreLocked("x")),
                  std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

namespace tavrik::test::retry_policy_test {
namespace {

int serverFailureBuilds = 0;
int notFoundBuilds = 0;

AsyncProvider<int> alwaysServerFailure("alwaysServerFailure", [](Ref) -> QCoro::Task<int> {
    ++serverFailureBuilds;
    // The count goes into the message, so the test can tell which attempt's error came out.
    throw ServerFailure(QStringLiteral("attempt %1").arg(serverFailureBuilds));
    // Never reached, but it makes the lambda a coroutine, so the throw ends up in the task instead
    // of escaping the call.
    co_return 0;
});

AsyncProvider<int> alwaysNotFound("alwaysNotFound", [](Ref) -> QCoro::Task<int> {
    ++notFoundBuilds;
    throw NotFoundFailure();
    co_return 0;
});

// The container's retries wait on timers the test fires: the gaps are the policy's, whatever
// the machine's load.
class RetryPolicyInContainerTest : public ::testing::Test
{
protected:
    ManualTimers timers;
    // Declared after the timers, so it is destroyed before them.
    Container container{{}, retryPolicy};

    void SetUp() override
    {
        serverFailureBuilds = 0;
        notFoundBuilds = 0;
        container.setRetryTimers(timers.timers());
    }
};

TEST_F(RetryPolicyInContainerTest, ServerFailureIsComputedThreeTimesThenShown)
{
    auto future = container.future(alwaysServerFailure);
    ASSERT_TRUE(waitUntil([&] { return timers.running() == 1; }));
    EXPECT_EQ(serverFailureBuilds, 1);
    EXPECT_EQ(timers.lastDelay(), 200ms);

    timers.fireAll();
    // Both conditions are needed: the counter rises when the build starts, before its failure has
    // led to a new timer.
    ASSERT_TRUE(waitUntil([&] { return serverFailureBuilds == 2 && timers.running() == 1; }));
    EXPECT_EQ(timers.lastDelay(), 400ms);

    timers.fireAll();
    const auto failure = test::failureOf(std::move(future));
    EXPECT_EQ(serverFailureBuilds, 3);
    EXPECT_EQ(failure.kind, "ServerFailure");
    EXPECT_EQ(failure.message, "attempt 3");
    EXPECT_EQ(timers.running(), 0) << "no fourth attempt is waited for";
}

TEST_F(RetryPolicyInContainerTest, NotFoundIsComputedOnce)
{
    EXPECT_EQ(test::failureOf(container.future(alwaysNotFound)).kind, "NotFoundFailure");
    EXPECT_EQ(notFoundBuilds, 1);
    EXPECT_EQ(timers.running(), 0);
}

} // namespace
} // namespace tavrik::test::retry_policy_test
