#include "core/async/next_turn.h"

#include "core/async/scoped_count.h"

#include <QCoro/QCoroTimer>

#include <chrono>

namespace tavrik {

namespace {

int pausedCoroutines = 0;

} // namespace

QCoro::Task<> nextTurn()
{
    // Counted from the pause until its coroutine runs on.
    const ScopedCount counted(pausedCoroutines);
    QCoro::Task<> sleeping = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await std::move(sleeping);
}

int pausedForNextTurn()
{
    return pausedCoroutines;
}

} // namespace tavrik
