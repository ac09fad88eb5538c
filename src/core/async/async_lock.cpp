#include "core/async/async_lock.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tavrik {

QCoro::Task<AsyncLock::Guard> AsyncLock::acquire()
{
    if (m_held) {
        // The releasing holder hands the lock over before resuming us. Awaited by name: g++ 12
        // destroys a braced awaiter temporary twice.
        Turn turn{this};
        co_await turn;
    }
    m_held = true;
    co_return Guard(this);
}

void AsyncLock::release()
{
    if (m_waiters.empty()) {
        m_held = false;
        return;
    }
    // The lock passes straight to the next waiter, so nobody can slip in between. It resumes
    // on a later turn of the event loop, not inside the holder's own clean-up.
    const std::coroutine_handle<> next = m_waiters.front();
    m_waiters.pop_front();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}

} // namespace tavrik
