#pragma once

#include "core/design/overlays/write_run.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace tavrik::test {

// A write the test ends by hand: it waits until released, then ends or fails. Released once, it
// stays open: later writes end at once.
struct Gate
{
    std::coroutine_handle<> waiting;
    bool open = false;
    std::exception_ptr failure;
    int entered = 0;

    struct Awaiter
    {
        Gate &gate;
        bool await_ready() const noexcept { return gate.open; }
        void await_suspend(std::coroutine_handle<> handle) { gate.waiting = handle; }
        void await_resume() const
        {
            if (gate.failure)
                std::rethrow_exception(gate.failure);
        }
    };

    WriteRun::Write write()
    {
        return [this]() -> QCoro::Task<> {
            ++entered;
            Awaiter awaiter{*this};
            co_await awaiter;
        };
    }

    void release(std::exception_ptr failing = {})
    {
        failure = failing;
        open = true;
        if (std::coroutine_handle<> handle = std::exchange(waiting, {}))
            handle.resume();
    }
};

} // namespace tavrik::test
