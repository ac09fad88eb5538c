/*
 * Keeps one instant in shared memory and hands out functions that read it, so moving the clock
 * also reaches code that took its function earlier.
 */
#pragma once

#include "core/time/clock_provider.h"

#include <QDateTime>

#include <memory>

namespace tavrik::test {

// A clock that stands still until the test moves it.
class FakeClock
{
public:
    explicit FakeClock(QDateTime now)
        : m_now(std::make_shared<QDateTime>(std::move(now)))
    {
    }

    QDateTime now() const { return *m_now; }
    void set(QDateTime now) { *m_now = std::move(now); }
    void advance(qint64 milliseconds) { *m_now = m_now->addMSecs(milliseconds); }

    Clock clock() const
    {
        // The lambda holds a share of the instant and stays valid after the FakeClock is gone.
        return [now = m_now] { return *now; };
    }
    Override override() const { return clockProvider.overrideWithValue(clock()); }

private:
    std::shared_ptr<QDateTime> m_now;
};

} // namespace tavrik::test
