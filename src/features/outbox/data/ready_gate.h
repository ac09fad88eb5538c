#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <utility>
#include <vector>

namespace tavrik {

// Holds coroutines back while something is being prepared (a stored queue being read): wait()
// returns at once while the gate is open, otherwise when it next opens.
class ReadyGate
{
public:
    ReadyGate() = default;
    ReadyGate(const ReadyGate &) = delete;
    ReadyGate &operator=(const ReadyGate &) = delete;

    bool isOpen() const { return m_open; }
    void close() { m_open = false; }
    void open()
    {
        m_open = true;
        // A waiter may close the gate again; the ones after it then wait for the next opening.
        for (const auto waiter : std::exchange(m_waiters, {}))
            waiter.resume();
    }

    QCoro::Task<> wait()
    {
        // Awaited by name: g++ 12 destroys a braced awaiter temporary twice.
        while (!m_open) {
            Opening opening{this};
            co_await opening;
        }
    }

private:
    struct Opening
    {
        ReadyGate *gate;
        bool await_ready() const noexcept { return gate->m_open; }
        void await_suspend(std::coroutine_handle<> waiter) { gate->m_waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    bool m_open = true;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace tavrik
