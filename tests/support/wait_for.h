#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDeadlineTimer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tavrik::test {

namespace detail {

template<typename T> struct Outcome
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
};

template<> struct Outcome<void>
{
    std::exception_ptr error;
    bool done = false;
};

// The outcome is shared, so a task that finishes after the test gave up writes nowhere harmful.
template<typename T> QCoro::Task<> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

} // namespace detail

// Spins the event loop until the condition holds; false after the time-out. The loop runs at
// least once, so what is already queued has run before the condition is first asked. The wait
// ends as soon as the condition holds: the bound only decides how long a failing test waits,
// so it is generous enough for a sanitized binary on a machine busy many times over.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Waits for a task and returns its value or rethrows its exception (QCoro's own waitFor never
// returns when the task throws, and its name would clash through argument-dependent lookup).
template<typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = 60000)
{
    auto outcome = std::make_shared<detail::Outcome<T>>();
    detail::capture(std::move(task), outcome);
    if (!waitUntil([&] { return outcome->done; }, timeoutMs))
        throw std::runtime_error("awaitTask: the task did not finish in time");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

// Lets queued calls and zero-time timers run.
inline void drainEvents(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace tavrik::test
