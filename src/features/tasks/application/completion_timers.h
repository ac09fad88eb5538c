#pragma once

#include "core/state/provider.h"

#include <chrono>
#include <functional>
#include <memory>

namespace tavrik {

// A one-shot timer of a deferred completion: it runs its action once, unless it is destroyed
// first (which cancels it).
class CompletionTimer
{
public:
    virtual ~CompletionTimer() = default;
};

// Starts a timer that runs the action after the delay.
using CompletionTimers = std::function<std::unique_ptr<CompletionTimer>(
    std::chrono::milliseconds delay, std::function<void()> action)>;

// Precise Qt timers; tests put timers of their own in place.
extern Provider<CompletionTimers> completionTimersProvider;

// How long a completed task waits for Undo before it is sent: 6 s.
extern Provider<std::chrono::milliseconds> taskCompletionDelayProvider;

} // namespace tavrik
