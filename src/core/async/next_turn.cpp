#include "core/async/next_turn.h"

#include <QCoro/QCoroTimer>

#include <chrono>

namespace tavrik {

namespace {

int pausedCoroutines = 0;

// Counts a pause from its start until its coroutine runs on, however it ends.
struct CountedPause
{
    CountedPause() { ++pausedCoroutines; }
    ~CountedPause() { --pausedCoroutines; }
    CountedPause(const CountedPause &) = delete;
    CountedPause &operator=(const CountedPause &) = delete;
};

} // namespace

QCoro::Task<> nextTurn()
{
    const CountedPause counted;
    QCoro::Task<> sleeping = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await std::move(sleeping);
}

int pausedForNextTurn()
{
    return pausedCoroutines;
}

} // namespace tavrik
