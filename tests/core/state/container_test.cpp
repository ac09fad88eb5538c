#include "core/state/state.h"

#include "support/wait_for.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrik;
using namespace std::chrono_literals;

namespace {

// Counts how often each provider below was built, so the tests can see laziness and caching.
struct Builds
{
    int source = 0;
    int doubled = 0;
    int async = 0;
    int screen = 0;
};
Builds builds;

Provider<int> sourceProvider("source", [](Ref &) {
    ++builds.source;
    return 1;
});

Provider<int> doubledProvider("doubled", [](Ref &ref) {
    ++builds.doubled;
    return ref.watch(sourceProvider) * 2;
});

class CounterNotifier : public Notifier<int>
{
public:
    int build(Ref &) override { return 10; }
    void increment() { setState(state() + 1); }
};
NotifierProvider<CounterNotifier> counterProvider("counter");

Provider<int> counterTimesTenProvider("counterTimesTen",
                                      [](Ref &ref) { return ref.watch(counterProvider) * 10; });

Provider<int> screenScopedProvider(
    "screenScoped",
    [](Ref &ref) {
        ++builds.screen;
        return ref.watch(counterProvider);
    },
    Lifetime::AutoDispose);

QCoro::Task<int> delayedValue(int value, std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.start(delay);
    co_await timer;
    co_return value;
}

AsyncProvider<int> asyncProvider("async", [](Ref ref) -> QCoro::Task<int> {
    ++builds.async;
    const int factor = ref.watch(counterProvider);
    co_return co_await delayedValue(factor * 3, 20ms);
});

class StateTest : public ::testing::Test
{
protected:
    void SetUp() override { builds = {}; }
};

} // namespace

TEST_F(StateTest, ProvidersAreCreatedAtFirstReadAndCached)
{
    Container container;
    EXPECT_FALSE(container.exists(sourceProvider));
    EXPECT_EQ(builds.source, 0);
    EXPECT_EQ(container.read(doubledProvider), 2);
    EXPECT_EQ(container.read(doubledProvider), 2);
    EXPECT_EQ(builds.source, 1);
    EXPECT_EQ(builds.doubled, 1);
    EXPECT_TRUE(container.exists(sourceProvider));
}

TEST_F(StateTest, WatchRebuildsDependentsAndReadDoesNot)
{
    Container container;
    EXPECT_EQ(container.read(counterTimesTenProvider), 100);
    container.notifier(counterProvider).increment();
    EXPECT_EQ(container.read(counterProvider), 11);
    EXPECT_EQ(container.read(counterTimesTenProvider), 110);
}
