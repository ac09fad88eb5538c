/*
 * Answers what time it is and starts timers through a source that can be swapped. Each call to now
 * or after asks source() afresh, which prefers an installed source to the system's, so a swap
 * takes effect from the next call on. The double-click interval bypasses the source and comes from
 * Qt's style hints.
 */
#include "core/time/steady_clock.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStyleHints>

namespace tavrik {

namespace {

class SystemSource : public SteadyClock::Source
{
public:
    SteadyClock::Duration now() const override
    {
        // The deadline of the current moment, in milliseconds, is the steady clock's own reading,
        // which setting the wall clock does not move.
        return SteadyClock::Duration(QDeadlineTimer::current(Qt::PreciseTimer).deadline());
    }

    std::unique_ptr<OneShotTimer> after(SteadyClock::Duration delay,
                                        std::function<void()> action) override
    {
        return preciseTimers()(delay, std::move(action));
    }
};

// Returns the pointer by reference, so that install can assign to it.
SteadyClock::Source *&installed()
{
    static SteadyClock::Source *source = nullptr;
    return source;
}

SteadyClock::Source &source()
{
    static SystemSource system;
    SteadyClock::Source *test = installed();
    return test ? *test : system;
}

} // namespace

SteadyClock::Duration SteadyClock::now()
{
    return source().now();
}

std::unique_ptr<OneShotTimer> SteadyClock::after(Duration delay, std::function<void()> action)
{
    return source().after(delay, std::move(action));
}

SteadyClock::Duration SteadyClock::doubleClickInterval()
{
    return Duration(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void SteadyClock::install(Source *source)
{
    // Only the pointer is kept, not ownership: the source must outlive its installation.
    installed() = source;
}

} // namespace tavrik
