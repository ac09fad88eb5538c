#pragma once

#include "core/time/steady_clock.h"
#include "manual_timers.h"

#include <algorithm>
#include <chrono>

namespace tavrik::test {

// The application's steady time, standing still until the test steps it: a second press "150 ms
// later" is 150 ms later however busy the machine is. Installed for the object's life. It starts
// well past zero and past where the clock before it stopped, so that nothing noted under an
// earlier test's clock (the last press) reads as having happened just before this test began.
class SteppedClock : public SteadyClock::Source
{
public:
    SteppedClock()
    {
        m_timers.advance(std::max<std::chrono::milliseconds>(std::chrono::hours(1),
                                                             lastStop() + std::chrono::minutes(1)));
        SteadyClock::install(this);
    }
    ~SteppedClock() override
    {
        lastStop() = now();
        SteadyClock::install(nullptr);
    }
    SteppedClock(const SteppedClock &) = delete;
    SteppedClock &operator=(const SteppedClock &) = delete;

    // Steps the time on, running what falls due meanwhile in order.
    void advance(std::chrono::milliseconds step) { m_timers.advance(step); }
    // Steps past the double-click interval: a press now is a press of its own.
    void passDoubleClickInterval() { advance(SteadyClock::doubleClickInterval() + step()); }

    SteadyClock::Duration now() const override { return m_timers.elapsed(); }
    std::unique_ptr<OneShotTimer> after(SteadyClock::Duration delay,
                                        std::function<void()> action) override
    {
        return m_timers.timers()(delay, std::move(action));
    }

private:
    static std::chrono::milliseconds &lastStop()
    {
        static std::chrono::milliseconds stoppedAt{0};
        return stoppedAt;
    }
    static std::chrono::milliseconds step() { return std::chrono::milliseconds(1); }

    ManualTimers m_timers;
};

} // namespace tavrik::test
