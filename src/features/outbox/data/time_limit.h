#pragma once

#include <QCoro/QCoroTask>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavrik {

namespace detail {

// The race between a task and a timer. The task runs on after the time is up; what it brings
// then goes nowhere.
template<typename T> struct TimeLimitRace
{
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;

    std::optional<Value> value;
    std::exception_ptr error;
    bool finished = false;
    bool timedOut = false;
    std::coroutine_handle<> waiter;
    QTimer timer;

    void wake()
    {
        timer.stop();
        if (auto handle = std::exchange(waiter, {}))
            handle.resume();
    }

    struct Settled
    {
        TimeLimitRace *race;
        bool await_ready() const noexcept { return race->finished || race->timedOut; }
        void await_suspend(std::coroutine_handle<> handle) { race->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

template<typename T>
QCoro::Task<> runRace(QCoro::Task<T> task, std::shared_ptr<TimeLimitRace<T>> race)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            race->value.emplace(true);
        } else {
            race->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        race->error = std::current_exception();
    }
    race->finished = true;
    if (!race->timedOut)
        race->wake();
}

} // namespace detail

// The task's value when it finishes within `limit` (its exception when it fails in time), none
// when the time is up first. For a task without value, true stands for "finished in time".
template<typename T>
QCoro::Task<std::optional<typename detail::TimeLimitRace<T>::Value>>
withinTimeLimit(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<detail::TimeLimitRace<T>>();
    race->timer.setSingleShot(true);
    race->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&race->timer, &QTimer::timeout, [raw = race.get()] {
        raw->timedOut = true;
        raw->wake();
    });
    detail::runRace(std::move(task), race); // starts at once and runs on its own
    if (!race->finished) {
        race->timer.start(limit);
        co_await typename detail::TimeLimitRace<T>::Settled{race.get()};
    }
    if (!race->finished)
        co_return std::nullopt;
    if (race->error)
        std::rethrow_exception(race->error);
    co_return std::move(race->value);
}

} // namespace tavrik
