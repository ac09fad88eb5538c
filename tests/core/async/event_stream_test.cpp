/*
 * Tests an event stream from both ends: a producer feeds the sink, and a consumer awaits next()
 * until it gives an empty value or throws. Events added early are kept until they are read, and a
 * waiting consumer is resumed by the event loop, not by the call that adds. Cancelling the stream,
 * or destroying it while it is still open, runs the producer's onCancel callback once; after the
 * end it does not run.
 */
#include "core/async/event_stream.h"

#include "support/collect_events.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavrik;
using tavrik::test::awaitTask;
using tavrik::test::collectEvents;
using tavrik::test::drainEvents;

namespace {

// Takes events one by one and notes, after each, whether the producer was still inside add().
QCoro::Task<> consume(EventStream<int> &stream, QList<int> &seen, bool &stop, bool &insideAdd,
                      bool &resumedInsideAdd)
{
    // The loop tests the optional and not the number in it, so an event of 0 would not end it.
    while (auto event = co_await stream.next()) {
        // Once true it stays true, so a single early resume among several events is enough to fail
        // the test.
        resumedInsideAdd = resumedInsideAdd || insideAdd;
        seen.append(*event);
        if (stop)
            stream.cancel();
    }
}

} // namespace

TEST(EventStreamTest, DeliversEventsInOrderThenTheEndOrTheError)
{
    auto [stream, sink] = EventStream<int>::create();
    sink.add(1);
    sink.add(2);
    sink.close();
    sink.add(3); // after the end: dropped
    EXPECT_EQ(awaitTask(collectEvents(std::move(stream))), (QList<int>{1, 2}));

    auto [failing, failingSink] = EventStream<int>::create();
    failingSink.add(7);
    failingSink.fail(std::make_exception_ptr(std::runtime_error("broken")));
    QList<int> seen;
    // A named local, because the coroutine reads its captures from the lambda object, which must
    // outlive the task. The binding is captured by name since not every compiler accepts a
    // structured binding through a plain [&].
    auto drain = [&, &failing = failing]() -> QCoro::Task<> {
        while (auto event = co_await failing.next())
            seen.append(*event);
    };
    EXPECT_THROW(awaitTask(drain()), std::runtime_error);
    EXPECT_EQ(seen, QList<int>{7}) << "the events before the error still arrive";

    EXPECT_TRUE(awaitTask(collectEvents(EventStream<int>::ended())).isEmpty());
}

TEST(EventStreamTest, WaitingConsumerResumesFromTheEventLoopNotInsideAdd)
{
    auto [stream, sink] = EventStream<int>::create();
    QList<int> seen;
    bool stop = false, insideAdd = false, resumedInsideAdd = false;
    // Runs at once up to its first next() and waits there, as nothing has been added yet. It keeps
    // references to the stream and the flags, which must outlive it.
    auto consumer = consume(stream, seen, stop, insideAdd, resumedInsideAdd);
    insideAdd = true;
    sink.add(1);
    sink.add(2);
    insideAdd = false;
    EXPECT_TRUE(seen.isEmpty());
    drainEvents();
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    sink.close();
    drainEvents();
    EXPECT_TRUE(consumer.isReady());
    EXPECT_FALSE(resumedInsideAdd);
}

TEST(EventStreamTest, CancellingTellsTheProducerOnceAndDropsWhatIsLeft)
{
    int cancels = 0;
    {
        auto [stream, sink] = EventStream<int>::create();
        sink.onCancel([&cancels] { ++cancels; });
        QList<int> seen;
        // With stop set, the consumer cancels right after its first event. The 2 is already queued
        // by then and is dropped, so only the 1 is seen.
        bool stop = true, insideAdd = false, resumedInsideAdd = false;
        auto consumer = consume(stream, seen, stop, insideAdd, resumedInsideAdd);
        sink.add(1);
        sink.add(2);
        drainEvents();
        EXPECT_EQ(seen, QList<int>{1});
        // After the cancel, next() gives an empty value, so the consumer's loop ends instead of
        // waiting forever.
        EXPECT_TRUE(consumer.isReady());
        EXPECT_FALSE(sink.isOpen());
        sink.add(3);
    } // destroying the cancelled stream tells nobody again
    EXPECT_EQ(cancels, 1);

    auto [stream, sink] = EventStream<int>::create();
    sink.onCancel([&cancels] { ++cancels; });
    sink.close();
    stream.cancel();
    EXPECT_EQ(cancels, 1) << "a stream that has ended cannot be cancelled";

    {
        // Nobody reads or closes this stream; leaving the block destroys it while open, which
        // raises the count from 1 to 2.
        auto [dropped, droppedSink] = EventStream<int>::create();
        droppedSink.onCancel([&cancels] { ++cancels; });
    }
    EXPECT_EQ(cancels, 2) << "a consumer that drops the stream cancels it";
}
