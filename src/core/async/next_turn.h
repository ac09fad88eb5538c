#pragma once

#include <QCoro/QCoroTask>

namespace tavrik {

// Pauses the awaiting coroutine until the next turn of the event loop: long work (a reply of
// megabytes parsed, a file copied) runs a slice per turn and the window keeps answering between
// slices. Keep the task in a named local before awaiting it (g++ 12 destroys temporaries of a
// co_await expression twice).
QCoro::Task<> nextTurn();

// How many coroutines are paused by nextTurn now. Work spread over turns goes on after whoever
// started it has gone (a page left while its reply is read ends its read and drops the value);
// above zero, some of it is still underway and ends only if the event loop keeps turning.
int pausedForNextTurn();

} // namespace tavrik
