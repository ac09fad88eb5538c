#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace tavrik {

// A started one-shot timer: it runs its action once, unless it is destroyed first (which
// cancels it). It may be destroyed from inside its own action.
class OneShotTimer
{
public:
    virtual ~OneShotTimer() = default;
};

// Starts a timer that runs the action after the delay. What waits on the clock takes one of
// these, so that a test moves its time by hand instead of waiting for it.
using OneShotTimers = std::function<std::unique_ptr<OneShotTimer>(std::chrono::milliseconds delay,
                                                                  std::function<void()> action)>;

// Qt's precise timers: a coarse one may fire up to 5 % early, and a promised wait is kept whole.
OneShotTimers preciseTimers();

} // namespace tavrik
