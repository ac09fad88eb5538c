#pragma once

#include "core/time/one_shot_timers.h"

#include <chrono>
#include <functional>
#include <memory>

namespace tavrik {

// The application's steady time, for what waits on a short interval of the user's own pace (the
// second press of a double click, a silence before a search): read here, never from the
// system's timers directly, so that a test steps the time instead of sleeping through it, and a
// machine too busy to run the test on time does not pass for a fault of the application.
class SteadyClock
{
public:
    using Duration = std::chrono::milliseconds;

    // Where the time comes from: the system's steady clock and Qt's precise timers, unless a test
    // installed its own.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual Duration now() const = 0;
        virtual std::unique_ptr<OneShotTimer> after(Duration delay,
                                                    std::function<void()> action) = 0;
    };

    // Milliseconds since some fixed point: only differences mean anything.
    static Duration now();
    // Runs the action once the delay has passed, unless the timer is destroyed first.
    static std::unique_ptr<OneShotTimer> after(Duration delay, std::function<void()> action);

    // The platform's double-click interval: two presses closer than this are one.
    static Duration doubleClickInterval();

    // A test's source replaces the system's until it is uninstalled (null puts the system's
    // back).
    static void install(Source *source);
};

} // namespace tavrik
