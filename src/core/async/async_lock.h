#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>
#include <utility>

namespace tavrik {

// Lets coroutines take turns, first come first served: a holder keeps the lock across its
// waits, and the next one goes on when the holder's guard ends.
class AsyncLock
{
public:
    class Guard
    {
    public:
        explicit Guard(AsyncLock *lock)
            : m_lock(lock)
        {
        }
        Guard(Guard &&other) noexcept
            : m_lock(std::exchange(other.m_lock, nullptr))
        {
        }
        Guard &operator=(Guard &&) = delete;
        Guard(const Guard &) = delete;
        ~Guard()
        {
            if (m_lock)
                m_lock->release();
        }

    private:
        AsyncLock *m_lock;
    };

    AsyncLock() = default;
    AsyncLock(const AsyncLock &) = delete;
    AsyncLock &operator=(const AsyncLock &) = delete;

    QCoro::Task<Guard> acquire();
    bool isHeld() const { return m_held; }

private:
    struct Turn
    {
        AsyncLock *lock;
        bool await_ready() const noexcept { return !lock->m_held; }
        void await_suspend(std::coroutine_handle<> waiter) { lock->m_waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    void release();

    bool m_held = false;
    std::deque<std::coroutine_handle<>> m_waiters;
};

} // namespace tavrik
