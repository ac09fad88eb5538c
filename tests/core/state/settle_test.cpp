/*
 * Checks that rereadAfter runs a write, has a provider read again, and passes on the write's
 * outcome once that read has landed. The write takes 5 ms and the read 20 ms, so a task that did
 * not wait for the read would end visibly early. endOf looks at the container as soon as the task
 * ends, and the global count of reads tells a fresh value from the old one.
 */
#include "core/state/settle.h"
#include "core/state/state.h"

#include "support/wait_for.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace tavrik;
using namespace std::chrono_literals;
using tavrik::test::awaitTask;

namespace {

int reads = 0;

// A read that takes a few turns of the event loop and tells how many times it was made.
AsyncProvider<int> recordProvider("settleRecord", [](Ref) -> QCoro::Task<int> {
    const int made = ++reads;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(20ms);
    co_await timer;
    co_return made;
});

QCoro::Task<int> write(bool succeeds)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5ms);
    co_await timer;
    if (!succeeds)
        throw std::runtime_error("the connection broke");
    co_return 7;
}

// What the caller of a write sees when it ends: its outcome, and the read as it stands then.
struct Ended
{
    std::optional<int> result;
    bool failed = false;
    std::optional<int> readThen;
};

QCoro::Task<Ended> endOf(Container &container, QPointer<Container> target, bool succeeds)
{
    Ended ended;
    try {
        auto running = rereadAfter(target, write(succeeds), recordProvider);
        ended.result = co_await std::move(running);
    } catch (const std::runtime_error &) {
        ended.failed = true;
    }
    const AsyncValue<int> state = container.read(recordProvider);
    // While a read is under way readThen stays empty, so ending too early fails the comparison
    // with 2 below.
    if (!state.isLoading())
        ended.readThen = state.valueOrNull() ? std::optional(*state.valueOrNull()) : std::nullopt;
    co_return ended;
}

} // namespace

TEST(RereadAfterTest, WhateverTheWritesOutcomeTheReadHasLandedWhenItEnds)
{
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "succeeds" : "fails");
        reads = 0;
        Container container;
        // The first read gives 1, so a 2 later on can come only from a second read.
        ASSERT_EQ(awaitTask(container.future(recordProvider)), 1);

        const Ended ended = awaitTask(endOf(container, &container, succeeds));
        EXPECT_EQ(ended.failed, !succeeds) << "the failure passes on";
        EXPECT_EQ(ended.result, succeeds ? std::optional(7) : std::nullopt);
        EXPECT_EQ(ended.readThen, std::optional(2)) << "read again, and landed, before the end";
    }
}

TEST(RereadAfterTest, AGoneContainerReadsNothingAndTheOutcomePassesOn)
{
    reads = 0;
    auto owner = std::make_unique<Container>();
    QPointer<Container> gone(owner.get());
    auto running = rereadAfter(gone, write(false), recordProvider);
    // The container goes before the write fails, and the QPointer turns null with it: no read is
    // made, and the write's exception still reaches the caller.
    owner.reset();
    EXPECT_THROW(awaitTask(std::move(running)), std::runtime_error);
    EXPECT_EQ(reads, 0);
}
