#pragma once

#include <chrono>
#include <optional>

// The arithmetic of the animated components, apart from the widgets that run it.
namespace tavrik::motion {

// Opacity of busy dot i (0 … 2) at cycle position t (0 … 1): a cosine pulse from 0.3 to 1,
// each dot 0.18 of a cycle behind the one before.
double busyDotOpacity(double t, int dot);

// The wait before an entrance: 20 ms per step, the index clamped to 0 … 6.
std::chrono::milliseconds entranceDelay(int index);

// The downward offset of an entering view of that height at eased progress v (0 … 1).
double entranceOffset(double height, double v);

// Swipe background: fill opacity 0.12 × p and icon opacity p, p clamped to 0 … 1.
double swipeFillOpacity(double progress);
double swipeIconOpacity(double progress);

// The number a counter shows at eased progress v between from and to, rounded.
long long counterValueAt(long long from, long long to, double v);

// The line limit of a flying title: the larger of the two limits, an absent one counting as
// one line; on a tie the upper title's limit (which may be absent).
std::optional<int> flightMaxLines(std::optional<int> lower, std::optional<int> upper);

} // namespace tavrik::motion
