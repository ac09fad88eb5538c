#pragma once

#include "core/state/provider.h"
#include "core/time/one_shot_timers.h"

#include <chrono>

namespace tavrik {

// A one-shot timer of a deferred completion, and how one is started.
using CompletionTimer = OneShotTimer;
using CompletionTimers = OneShotTimers;

// Precise Qt timers; tests put timers of their own in place.
extern Provider<CompletionTimers> completionTimersProvider;

// How long a completed task waits for Undo before it is sent: 6 s.
extern Provider<std::chrono::milliseconds> taskCompletionDelayProvider;

} // namespace tavrik
