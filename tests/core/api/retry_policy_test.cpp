#include "core/api/frappe_exception.h"
#include "core/api/retry_policy.h"
#include "core/state/state.h"

#include "support/failure_of.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QTest>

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
        RetryCase{"Auth", 0, std::make_exception_ptr(AuthFailure()), std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

QList<qint64> serverFailureBuilds;
QList<qint64> notFoundBuilds;
QElapsedTimer buildClock;

AsyncProvider<int> alwaysServerFailure("alwaysServerFailure", [](Ref) -> QCoro::Task<int> {
    serverFailureBuilds.append(buildClock.elapsed());
    throw ServerFailure(QStringLiteral("attempt %1").arg(serverFailureBuilds.size()));
    co_return 0;
});

AsyncProvider<int> alwaysNotFound("alwaysNotFound", [](Ref) -> QCoro::Task<int> {
    notFoundBuilds.append(buildClock.elapsed());
    throw NotFoundFailure();
    co_return 0;
});

} // namespace

TEST(RetryPolicyInContainerTest, ServerFailureIsComputedThreeTimesThenShown)
{
    serverFailureBuilds.clear();
    buildClock.start();
    Container container({}, retryPolicy);

    const auto failure = test::failureOf(container.future(alwaysServerFailure));

    ASSERT_EQ(serverFailureBuilds.size(), 3);
    EXPECT_EQ(failure.kind, "ServerFailure");
    EXPECT_EQ(failure.message, "attempt 3");
    const qint64 firstGap = serverFailureBuilds[1] - serverFailureBuilds[0];
    const qint64 secondGap = serverFailureBuilds[2] - serverFailureBuilds[1];
    EXPECT_GE(firstGap, 195);
    EXPECT_LT(firstGap, 350);
    EXPECT_GE(secondGap, 395);
    EXPECT_LT(secondGap, 600);
    test::drainEvents();
    QTest::qWait(100);
    EXPECT_EQ(serverFailureBuilds.size(), 3) << "no fourth attempt";
}

TEST(RetryPolicyInContainerTest, NotFoundIsComputedOnce)
{
    notFoundBuilds.clear();
    buildClock.start();
    Container container({}, retryPolicy);

    EXPECT_EQ(test::failureOf(container.future(alwaysNotFound)).kind, "NotFoundFailure");
    QTest::qWait(300);
    EXPECT_EQ(notFoundBuilds.size(), 1);
}
