#include "core/design/lists/run_unawaited.h"

namespace tavrik {

namespace {

QCoro::Task<> runGuarded(std::function<QCoro::Task<>()> action)
{
    try {
        co_await action();
    } catch (...) {
        // Recorded by the action in the state it changes.
    }
}

} // namespace

void runUnawaited(std::function<QCoro::Task<>()> action)
{
    if (action)
        runGuarded(std::move(action));
}

} // namespace tavrik
