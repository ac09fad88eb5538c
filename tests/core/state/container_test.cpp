/*
 * Exercises a container that builds providers on demand, caches their values, tracks who watches
 * whom and disposes of what is no longer needed. The providers at namespace scope describe how
 * values are made; the values live in the Container a test creates, so what tests share is the
 * global counters and flags, which must be reset before use. Much of what is asserted depends on
 * order: what holds right after a call, and what holds once drainEvents, awaitTask or waitUntil
 * has let the event loop turn. The later groups cover retries, asynchronous notifiers, stale refs,
 * and a provider whose change makes its dependents start afresh.
 */
#include "core/state/state.h"

#include "support/wait_for.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrik;
using namespace std::chrono_literals;
using tavrik::test::awaitTask;
using tavrik::test::drainEvents;
using tavrik::test::waitUntil;

namespace {

// How often each provider below was built, so the tests can see laziness and caching.
struct Builds
{
    int source = 0;
    int doubled = 0;
    int screen = 0;
    int disposed = 0;
    int async = 0;
};
// Global because the provider lambdas capture nothing. StateTest::SetUp zeroes it, so the counts
// belong to a test and would add up over several containers within one.
Builds builds;

Provider<int> sourceProvider("source", [](Ref &) {
    ++builds.source;
    return 1;
});

// Watching returns the source's value and records the dependency, so reading this one builds the
// source first: 1 * 2 = 2, or 21 * 2 = 42 where the source is overridden.
Provider<int> doubledProvider("doubled", [](Ref &ref) {
    ++builds.doubled;
    return ref.watch(sourceProvider) * 2;
});

// Changes go through setState, which is what tells dependents to rebuild; the first increment
// takes the counter from 10 to 11.
class CounterNotifier : public Notifier<int>
{
public:
    int build(Ref &) override { return 10; }
    void increment() { setState(state() + 1); }
};
NotifierProvider<CounterNotifier> counterProvider("counter");

Provider<int> counterTimesTenProvider("counterTimesTen",
                                      [](Ref &ref) { return ref.watch(counterProvider) * 10; });
// Takes the counter's value without depending on it, so the cached 10 stands after the counter has
// moved to 11.
Provider<int> counterReadOnceProvider("counterReadOnce",
                                      [](Ref &ref) { return ref.read(counterProvider); });

// The dispose hook is registered inside the build and so belongs to that one build: a rebuild runs
// it and registers a new one. Watching the counter gives the tests a way to force such a rebuild.
Provider<int> screenScopedProvider(
    "screenScoped",
    [](Ref &ref) {
        ++builds.screen;
        ref.onDispose([] { ++builds.disposed; });
        return ref.watch(counterProvider);
    },
    Lifetime::AutoDispose);

int sleeping = 0; // sleeps begun and not yet over

// Counts itself in and out, so a test can wait for sleeping == 0 even when nobody takes the
// build's result any more. The decrement is a plain statement after the await: a frame destroyed
// while suspended would leave the count raised, so the tests depend on orphaned builds running to
// their end.
QCoro::Task<void> sleep(std::chrono::milliseconds delay)
{
    ++sleeping;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
    --sleeping;
}

// Each build takes longer than the one after it, so an early build finishes last.
AsyncProvider<int> slowCounterProvider("slowCounter", [](Ref ref) -> QCoro::Task<int> {
    ++builds.async;
    // Watched before the first suspension, so the dependency is known as soon as the build starts
    // and the build keeps the value it began with: 10 sleeps 80 ms and gives 30, 11 sleeps 10 ms
    // and gives 33.
    const int counter = ref.watch(counterProvider);
    co_await sleep(counter == 10 ? 80ms : 10ms);
    co_return counter * 3;
});

// The Ref is taken by value because the coroutine goes on after the call that started it has
// returned; a reference could dangle once the sleep is over.
AsyncProvider<int> slowScreenProvider(
    "slowScreen",
    [](Ref ref) -> QCoro::Task<int> {
        ++builds.async;
        co_await sleep(80ms);
        co_return ref.isCurrent() ? 1 : -1;
    },
    Lifetime::AutoDispose);

// Kept for the run; each reading counts, and fails while the server is down.
bool serverDown = false;
int readings = 0;
// The number is taken before the sleep, so failed readings use one up too. serverDown is looked at
// after the sleep: its value at that moment decides the outcome, not the one at the start.
AsyncProvider<int> readingProvider("reading", [](Ref) -> QCoro::Task<int> {
    const int reading = ++readings;
    co_await sleep(1ms);
    if (serverDown)
        throw std::runtime_error("down");
    co_return reading;
});

ProviderFamily<QString, QString> greetingProvider("greeting", [](Ref &, QString name) {
    return QStringLiteral("hello ") + name;
});

// Resets the build counts alone. serverDown, readings, recordReads and recordsFail keep what the
// last test left in them, so a test that uses them sets them itself.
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
    // Nobody reads the source directly in this test; it comes into being because the doubled
    // provider watches it, which is why it exists at the end.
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
    EXPECT_EQ(container.read(counterReadOnceProvider), 10);
    // From 10 to 11: the watching provider becomes 11 * 10 = 110, while the one that merely read
    // the counter keeps its 10.
    container.notifier(counterProvider).increment();
    EXPECT_EQ(container.read(counterProvider), 11);
    EXPECT_EQ(container.read(counterTimesTenProvider), 110);
    EXPECT_EQ(container.read(counterReadOnceProvider), 10);
}

TEST_F(StateTest, ListenReportsPreviousAndNextUntilCancelled)
{
    Container container;
    std::vector<std::pair<int, int>> changes;
    // Subscribing makes no call for the value already there, so the first report is the change
    // from 100 to 110. A missing previous value would show up as -1.
    auto subscription = container.listen(counterTimesTenProvider,
                                         [&](const std::optional<int> &previous, const int &next) {
                                             changes.emplace_back(previous.value_or(-1), next);
                                         });
    container.notifier(counterProvider).increment();
    container.notifier(counterProvider).setState(11); // unchanged: no notification
    subscription.cancel();
    // Takes the counter to 12 with the subscription cancelled: no second pair is recorded, and 12
    // is what the next listener starts from.
    container.notifier(counterProvider).increment();
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{100, 110}}));

    std::vector<int> immediate;
    // The trailing true asks for a call with the current value at once, so 12 arrives without a
    // change.
    auto again = container.listen(
        counterProvider, [&](int value) { immediate.push_back(value); }, true);
    EXPECT_EQ(immediate, std::vector<int>{12});
}

TEST_F(StateTest, FamiliesKeepOneElementPerKey)
{
    Container container;
    EXPECT_EQ(container.read(greetingProvider(QStringLiteral("Aigerim"))),
              QStringLiteral("hello Aigerim"));
    EXPECT_EQ(container.read(greetingProvider(QStringLiteral("Oleg"))),
              QStringLiteral("hello Oleg"));
    // After the two reads neither element has a watcher. This subscription has to be in place
    // before the events are drained, or Oleg's element would go the way of Aigerim's.
    auto subscription = container.listen(greetingProvider(QStringLiteral("Oleg")), [](auto) {});
    drainEvents();
    EXPECT_TRUE(container.exists(greetingProvider(QStringLiteral("Oleg"))));
    EXPECT_FALSE(container.exists(greetingProvider(QStringLiteral("Aigerim"))))
        << "family members are screen-scoped by default";
}

TEST_F(StateTest, OverridesReplaceProvidersAndWholeFamilies)
{
    // An override replaces the build and leaves the dependents as they are: doubledProvider runs
    // its own lambda and finds 21 where 1 would be. The family's override receives the key, so one
    // function serves whichever member is asked for.
    Container container({sourceProvider.overrideWithValue(21),
                         greetingProvider.overrideWith(
                             [](Ref &, QString name) { return QStringLiteral("hi ") + name; })});
    EXPECT_EQ(container.read(doubledProvider), 42);
    EXPECT_EQ(builds.source, 0);
    EXPECT_EQ(container.read(greetingProvider(QStringLiteral("Dana"))), QStringLiteral("hi Dana"));
}

TEST_F(StateTest, InvalidateRebuildsWatchedElementsAndDropsUnwatchedOnes)
{
    Container container;
    container.read(sourceProvider);
    // Nobody watches the source yet, so invalidating drops it, and the next read builds it a
    // second time.
    container.invalidate(sourceProvider);
    EXPECT_FALSE(container.exists(sourceProvider));
    EXPECT_EQ(container.read(sourceProvider), 1);
    EXPECT_EQ(builds.source, 2);

    // Listening to the doubled provider makes the source watched through it, so this time
    // invalidating rebuilds the source without waiting for a read. The third build gives 1 again,
    // equal to the old value, and the change stops there.
    auto subscription = container.listen(doubledProvider, [](int) {});
    container.invalidate(sourceProvider);
    EXPECT_TRUE(container.exists(sourceProvider));
    EXPECT_EQ(builds.source, 3);
    EXPECT_EQ(builds.doubled, 1) << "an unchanged value does not rebuild dependents";
    // A refresh rebuilds the element it names even though its input has not changed, and returns
    // the new value.
    EXPECT_EQ(container.refresh(doubledProvider), 2);
    EXPECT_EQ(builds.doubled, 2);
}

TEST_F(StateTest, AutoDisposeWaitsForTheNextTurnAndSurvivesAScreenSwap)
{
    Container container;
    auto first = container.listen(screenScopedProvider, [](int) {});
    // From here to the next listen the element has no watcher. Disposal waits for the event loop,
    // so a new listener within the same turn takes over the existing element: one build, nothing
    // disposed.
    first.cancel();
    auto second = container.listen(screenScopedProvider, [](int) {}); // the next screen
    drainEvents();
    EXPECT_EQ(builds.screen, 1);
    EXPECT_EQ(builds.disposed, 0);

    second.cancel();
    // Without a successor the element still stands until the loop turns; the drain then removes it
    // and runs its hook.
    EXPECT_TRUE(container.exists(screenScopedProvider));
    drainEvents();
    EXPECT_FALSE(container.exists(screenScopedProvider));
    EXPECT_EQ(builds.disposed, 1);
}

TEST_F(StateTest, OnDisposeRunsBeforeEveryRebuild)
{
    Container container;
    auto subscription = container.listen(screenScopedProvider, [](int) {});
    // The element is watched, so it rebuilds within this call. The first build's hook has run and
    // the second's is still waiting, hence two builds and one disposal.
    container.notifier(counterProvider).increment();
    EXPECT_EQ(builds.screen, 2);
    EXPECT_EQ(builds.disposed, 1);
}

TEST_F(StateTest, AsyncValueLoadsAndKeepsThePreviousValueWhileReloading)
{
    Container container;
    std::vector<AsyncValue<int>> states;
    auto subscription = container.listen(slowCounterProvider,
                                         [&](const AsyncValue<int> &v) { states.push_back(v); });
    // Listening has started the build, which is now asleep; a read reports the loading state
    // instead of waiting for the answer.
    EXPECT_TRUE(container.read(slowCounterProvider).isLoading());
    EXPECT_EQ(awaitTask(container.future(slowCounterProvider)), 30);

    container.notifier(counterProvider).increment();
    // Taken before the loop turns, while the second build sleeps: it is loading and still carries
    // 10 * 3 = 30 from the first. The answer that follows is 11 * 3 = 33.
    const AsyncValue<int> reloading = container.read(slowCounterProvider);
    EXPECT_TRUE(reloading.isLoading());
    EXPECT_FALSE(reloading.isRefreshing()) << "a changed dependency asks another question";
    ASSERT_TRUE(reloading.hasValue());
    EXPECT_EQ(*reloading.valueOrNull(), 30);
    EXPECT_EQ(awaitTask(container.future(slowCounterProvider)), 33);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(*states.back().valueOrNull(), 33);
}

// The same value read again still stands until its answer, and under a failure; a failure
// goes with the last watcher that met it, a value stays for the run.
TEST_F(StateTest, ARefreshKeepsTheValueStandingAndAFailureGoesWithItsLastWatcher)
{
    serverDown = false;
    readings = 0;
    Container container;
    auto page = container.listen(readingProvider, [](const AsyncValue<int> &) {});
    EXPECT_EQ(awaitTask(container.future(readingProvider)), 1);
    serverDown = true;
    // No dependency has changed, so this asks the same question again: the state counts as
    // refreshing and shows the 1 of the first reading while the second is under way.
    container.invalidate(readingProvider);
    const AsyncValue<int> refreshing = container.read(readingProvider);
    EXPECT_TRUE(refreshing.isRefreshing());
    ASSERT_TRUE(refreshing.hasValue());
    EXPECT_EQ(*refreshing.valueOrNull(), 1);
    EXPECT_THROW(awaitTask(container.future(readingProvider)), std::runtime_error);
    // The failure and the older value stand side by side: reading 2 failed, and the 1 from reading
    // 1 is still there.
    const AsyncValue<int> failed = container.read(readingProvider);
    ASSERT_TRUE(failed.hasValue());
    EXPECT_EQ(*failed.valueOrNull(), 1);
    // Starts reading 3, which fails as well, so the reading made for the next page is number 4.
    container.invalidate(readingProvider);
    EXPECT_TRUE(container.read(readingProvider).isRefreshing()) << "again after the failure";
    EXPECT_THROW(awaitTask(container.future(readingProvider)), std::runtime_error);

    page.cancel();
    drainEvents();
    EXPECT_FALSE(container.exists(readingProvider)) << "the failure outlived its page";
    serverDown = false;
    auto again = container.listen(readingProvider, [](const AsyncValue<int> &) {});
    EXPECT_EQ(awaitTask(container.future(readingProvider)), 4) << "read again";
    // The same cancel and drain that removed the failed element leave this one in place, because
    // it now holds a value.
    again.cancel();
    drainEvents();
    EXPECT_TRUE(container.exists(readingProvider)) << "a value is kept for the run";
}

TEST_F(StateTest, ALateResultOfAnOlderBuildIsDropped)
{
    Container container;
    auto subscription = container.listen(slowCounterProvider, [](auto) {});
    // The first build (counter 10) sleeps 80 ms; the second (counter 11) 10 ms.
    container.notifier(counterProvider).increment();
    // The second build wakes first and gives 11 * 3 = 33 while the first is still asleep.
    EXPECT_EQ(awaitTask(container.future(slowCounterProvider)), 33);
    // Until the older build's sleep is over, its result has not come to be dropped.
    ASSERT_TRUE(waitUntil([] { return sleeping == 0; }));
    // By now the older build has returned its 30, which must not have replaced the 33.
    EXPECT_EQ(*container.read(slowCounterProvider).valueOrNull(), 33);
    EXPECT_EQ(builds.async, 2);
}

TEST_F(StateTest, AResultArrivingAfterDisposalChangesNothing)
{
    auto container = std::make_unique<Container>();
    // Starts a build that sleeps 80 ms. Cancelling and draining dispose of the element while that
    // build is still under way.
    auto subscription = container->listen(slowScreenProvider, [](auto) {});
    subscription.cancel();
    drainEvents();
    EXPECT_FALSE(container->exists(slowScreenProvider));
    ASSERT_TRUE(waitUntil([] { return sleeping == 0; })); // the orphaned build finishes
    // The late result must neither bring the element back nor cause a second build.
    EXPECT_FALSE(container->exists(slowScreenProvider));
    EXPECT_EQ(builds.async, 1);
}

TEST_F(StateTest, AFutureOfADisposedProviderFails)
{
    Container container;
    // The future is the one watcher here. The rebuild does not break it: the same future goes on
    // to give the second build's 30.
    auto pending = container.future(slowCounterProvider);
    container.invalidate(slowCounterProvider);
    // Still watched by the pending future, so it rebuilt instead of going away.
    EXPECT_EQ(awaitTask(std::move(pending)), 30);

    auto orphan = std::make_unique<Container>();
    auto future = orphan->future(slowCounterProvider);
    // Destroying the container ends the wait with ProviderDisposed, rather than leaving the future
    // pending on a build whose result has nowhere to go.
    orphan.reset();
    EXPECT_THROW(awaitTask(std::move(future)), ProviderDisposed);
    // The orphaned build still ends (and is dropped); its frames go with it.
    EXPECT_TRUE(waitUntil([] { return sleeping == 0; }));
}

namespace {

struct TransientFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
struct PermanentFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Filled in by the failing providers below. The times are milliseconds on the clock at which a try
// began, so the difference between neighbours is the wait before a retry.
struct Attempts
{
    int count = 0;
    std::vector<qint64> at;
    QElapsedTimer clock;
};
Attempts attempts;

// The co_return after the throw is not reached, but it makes the lambda a coroutine: without it
// the exception would leave through the call itself instead of being kept in the task.
AsyncProvider<int> alwaysTransientProvider("alwaysTransient", [](Ref) -> QCoro::Task<int> {
    attempts.at.push_back(attempts.clock.elapsed());
    ++attempts.count;
    throw TransientFailure("try " + std::to_string(attempts.count));
    co_return 0;
});
AsyncProvider<int> permanentProvider("permanent", [](Ref) -> QCoro::Task<int> {
    ++attempts.count;
    throw PermanentFailure("never");
    co_return 0;
});
// Relies on the count being zero when the test starts: the first try raises it to 1 and throws,
// the second finds 2 and returns 7.
AsyncProvider<int> secondTimeLuckyProvider("secondTimeLucky", [](Ref) -> QCoro::Task<int> {
    if (++attempts.count == 1)
        throw TransientFailure("once");
    co_return 7;
});

// The shape of the application's policy: two retries, 50 and 100 ms apart, none for permanent.
RetryFunction testRetry = [](int retries,
                             std::exception_ptr error) -> std::optional<std::chrono::milliseconds> {
    try {
        // An exception_ptr cannot be asked for its type, so the error is thrown again and sorted
        // by the handlers. The empty handler lets other errors go on to the count below.
        std::rethrow_exception(error);
    } catch (const PermanentFailure &) {
        return std::nullopt;
    } catch (...) {
    }
    // The argument is the number of retries already made: 0 waits 50 ms, 1 waits 100 ms and 2
    // gives up, which makes three computations in all.
    if (retries >= 2)
        return std::nullopt;
    return std::chrono::milliseconds(50 * (retries + 1));
};

class RetryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This replaces the clock along with the counts, so the clock has to be started
        // afterwards; elapsed() has no meaning on a timer that was not started.
        attempts = {};
        attempts.clock.start();
    }
};

} // namespace

TEST_F(RetryTest, AFailingProviderIsComputedThreeTimesAndShowsOnlyTheLastFailure)
{
    Container container({}, testRetry);
    std::vector<AsyncValue<int>> published;
    auto subscription = container.listen(alwaysTransientProvider,
                                         [&](const AsyncValue<int> &v) { published.push_back(v); });
    try {
        awaitTask(container.future(alwaysTransientProvider));
        FAIL() << "no failure";
    } catch (const TransientFailure &error) {
        // The count goes up before the throw, so the message names the try it came from, and the
        // future passes on the last of the three.
        EXPECT_STREQ(error.what(), "try 3");
    }
    ASSERT_EQ(attempts.at.size(), 3u);
    // The waits asked for are 50 and 100 ms. The bounds leave 5 ms for a timer that fires a little
    // early, and there is no upper bound, since a busy machine may stretch them.
    EXPECT_GE(attempts.at[1] - attempts.at[0], 45);
    EXPECT_GE(attempts.at[2] - attempts.at[1], 95);
    ASSERT_EQ(published.size(), 1u) << "the retries stay loading";
    EXPECT_TRUE(published[0].hasError());
}

TEST_F(RetryTest, PermanentFailuresAreNotRetried)
{
    Container container({}, testRetry);
    EXPECT_THROW(awaitTask(container.future(permanentProvider)), PermanentFailure);
    drainEvents();
    EXPECT_EQ(attempts.count, 1);
}

TEST_F(RetryTest, ARetryThatSucceedsPublishesTheValue)
{
    Container container({}, testRetry);
    // The future stays pending over the first failure and the 50 ms wait, so its caller sees the 7
    // and not the exception.
    EXPECT_EQ(awaitTask(container.future(secondTimeLuckyProvider)), 7);
    EXPECT_EQ(attempts.count, 2);
}

namespace {

class TodoListNotifier : public AsyncNotifier<QStringList>
{
public:
    QCoro::Task<QStringList> build(Ref) override
    {
        co_await sleep(5ms);
        co_return QStringList{QStringLiteral("measure")};
    }

    QCoro::Task<> add(QString item)
    {
        // The notifier may be deleted during the sleep while this coroutine goes on. The pointer
        // turns null then, and has to be checked before isActive(), which is itself a call on the
        // notifier.
        QPointer self(this);
        co_await sleep(5ms);
        if (!self || !isActive())
            co_return;
        // Read after the sleep, not before it, so that an item added meanwhile is not overwritten
        // from an older copy. It needs a loaded list, so the tests await the future before calling
        // add.
        QStringList items = state().requireValue();
        items.append(item);
        setState(AsyncValue<QStringList>::data(items));
    }
};
NotifierProvider<TodoListNotifier> todoListProvider("todoList", Lifetime::AutoDispose);

} // namespace

TEST_F(StateTest, AsyncNotifiersBuildAndReplaceTheirState)
{
    Container container;
    auto subscription = container.listen(todoListProvider, [](auto) {});
    EXPECT_EQ(awaitTask(container.future(todoListProvider)),
              QStringList{QStringLiteral("measure")});
    // The task ends after setState, so the read that follows sees both items without draining
    // events.
    awaitTask(container.notifier(todoListProvider).add(QStringLiteral("cut")));
    EXPECT_EQ(container.read(todoListProvider).requireValue(),
              (QStringList{QStringLiteral("measure"), QStringLiteral("cut")}));
}

TEST_F(StateTest, ANotifierMethodFinishingAfterDisposalChangesNothing)
{
    Container container;
    auto subscription = container.listen(todoListProvider, [](auto) {});
    awaitTask(container.future(todoListProvider));
    // The method is still in its 5 ms sleep when its element loses the last watcher. On waking it
    // has to notice that and return quietly, leaving the state alone.
    auto pending = container.notifier(todoListProvider).add(QStringLiteral("late"));
    subscription.cancel();
    drainEvents();
    EXPECT_FALSE(container.exists(todoListProvider));
    EXPECT_NO_THROW(awaitTask(std::move(pending)));
}

TEST_F(StateTest, ARefGoesStaleWhenItsElementRebuilds)
{
    static std::optional<Ref> captured;
    static Provider<int> capturingProvider("capturing", [](Ref &ref) {
        captured = ref;
        return ref.watch(counterProvider);
    });
    Container container;
    auto subscription = container.listen(capturingProvider, [](int) {});
    // Copied before the increment, because the rebuild overwrites captured with its own Ref. A Ref
    // is valid for one build, not for the provider: afterwards the copy is stale and the new one
    // is current.
    const Ref first = *captured;
    EXPECT_TRUE(first.isCurrent());
    container.notifier(counterProvider).increment();
    EXPECT_FALSE(first.isCurrent());
    EXPECT_TRUE(captured->isCurrent());
}

TEST_F(StateTest, ADependencyCycleIsAnErrorNotAHang)
{
    // cycleA has to refer to cycleB before that exists, so it goes through a pointer. The lambda
    // runs at the read, not at construction, and by then the pointer is set.
    static Provider<int> *other = nullptr;
    static Provider<int> cycleA("cycleA", [](Ref &ref) { return ref.watch(*other); });
    static Provider<int> cycleB("cycleB", [](Ref &ref) { return ref.watch(cycleA); });
    other = &cycleB;
    Container container;
    // Building A watches B, whose build watches A while A is still unfinished.
    EXPECT_THROW(container.read(cycleA), std::logic_error);
}

TEST_F(StateTest, ABuildResumingAfterItsContainerIsGoneEndsQuietly)
{
    // Shows how far the build got after its sleep: ref.watch does not return once the container is
    // gone, so the line that sets this is not reached. It is static so that the lambda can use it
    // without a capture.
    static bool watchedAfterResume = false;
    static AsyncProvider<int> lateWatcher("lateWatcher", [](Ref ref) -> QCoro::Task<int> {
        co_await sleep(20ms);
        const int value = ref.watch(counterProvider); // the container is gone by now
        watchedAfterResume = true;
        co_return value;
    });
    auto container = std::make_unique<Container>();
    container->read(lateWatcher);
    container.reset();
    ASSERT_TRUE(waitUntil([] { return sleeping == 0; })); // the build has resumed
    EXPECT_FALSE(watchedAfterResume);
}

namespace {

// Who is signed in; every change starts what was built from it afresh.
class AccountNotifier : public Notifier<QString>
{
public:
    QString build(Ref &) override { return QStringLiteral("anna"); }
    void switchTo(QString account) { setState(std::move(account)); }
};
// The effect reaches further than the direct dependents: records see the account by way of
// accountClientProvider, and they too are dropped when unwatched, or rebuilt without their
// previous value when watched.
NotifierProvider<AccountNotifier> accountProvider("account", Lifetime::KeepAlive,
                                                  Dependents::StartAfresh);
// What the records are read through, as repositories read through the session's client.
Provider<QString> accountClientProvider("accountClient", [](Ref &ref) {
    return QStringLiteral("client of ") + ref.watch(accountProvider);
});

QStringList recordReads; // "account/key" of every read
bool recordsFail = false;

AsyncProviderFamily<QString, QString> accountRecordProvider(
    "accountRecord",
    [](Ref ref, QString key) -> QCoro::Task<QString> {
        const QString client = ref.watch(accountClientProvider);
        // Logged before the failure is thrown, so failed reads are counted too. The section call
        // takes the last word of the client, so "client of oleg" with key B becomes "oleg/B".
        recordReads.append(client.section(' ', -1) + "/" + key);
        if (recordsFail)
            throw TransientFailure("offline");
        co_return client + ": " + key;
    },
    Lifetime::KeepAlive);

} // namespace

TEST_F(StateTest, AChangeThatStartsAfreshDropsWhatNobodyWatchesAndKeepsNoPreviousValue)
{
    recordReads.clear();
    recordsFail = false;
    Container container;
    // Read once and left without a watcher; its KeepAlive lifetime is what keeps it until the
    // account changes.
    awaitTask(container.future(accountRecordProvider(QStringLiteral("A")))); // opened, closed
    auto watching = container.listen(accountRecordProvider(QStringLiteral("B")), [](auto) {});
    awaitTask(container.future(accountRecordProvider(QStringLiteral("B"))));
    ASSERT_TRUE(container.exists(accountRecordProvider(QStringLiteral("A"))));
    recordReads.clear();

    // Set before the switch so that the new read fails: a value carried over would then be visible
    // beside the error, as it is after a plain refresh that fails.
    recordsFail = true;
    container.notifier(accountProvider).switchTo(QStringLiteral("oleg"));
    drainEvents();

    EXPECT_EQ(recordReads, QStringList{QStringLiteral("oleg/B")}) << "only the watched one";
    EXPECT_FALSE(container.exists(accountRecordProvider(QStringLiteral("A"))));
    const AsyncValue<QString> watched = container.read(accountRecordProvider(QStringLiteral("B")));
    EXPECT_TRUE(watched.hasError());
    EXPECT_FALSE(watched.hasValue()) << "anna's record must not stand in for oleg's";

    recordsFail = false;
    EXPECT_EQ(awaitTask(container.future(accountRecordProvider(QStringLiteral("A")))),
              QStringLiteral("client of oleg: A"))
        << "read again at its next read";
}

TEST_F(StateTest, AfterAChangeThatStartsAfreshAScreenItClosesReadsNothing)
{
    recordReads.clear();
    recordsFail = false;
    Container container;
    // The screen shows record C and goes when the account changes, as the router's pages do.
    auto *screen = new QObject;
    // The render callback needs the scope it is passed to, so the pointer is declared first and
    // captured by reference. It is filled in before render() runs the callback.
    WatchScope *scope = nullptr;
    scope = new WatchScope(container, screen,
                           [&scope] { scope->watch(accountRecordProvider(QStringLiteral("C"))); });
    scope->render();
    awaitTask(container.future(accountRecordProvider(QStringLiteral("C"))));
    // deleteLater queues the deletion, so at the moment of the change the screen still exists and
    // record C is still watched. The rebuild has to hold off until the screen has gone, or C would
    // be read for the new account.
    auto closing =
        container.listen(accountProvider, [screen](const QString &) { screen->deleteLater(); });
    recordReads.clear();

    // From inside the event loop, as a sign-out ends on an answer of the server.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] { container.notifier(accountProvider).switchTo(QStringLiteral("oleg")); },
        Qt::QueuedConnection);
    drainEvents();

    EXPECT_TRUE(recordReads.isEmpty()) << recordReads.join(", ").toStdString();
    EXPECT_FALSE(container.exists(accountRecordProvider(QStringLiteral("C"))));
}
