/*
 * Computes the splash's opening as a pure function of elapsed time, so frames can be asked for in
 * any order and nothing is kept between them.
 */
#include "features/auth/presentation/splash_motion.h"

#include <QEasingCurve>

#include <algorithm>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

constexpr auto barDelay = 600ms;
constexpr double markStartScale = 0.92;

// Linear progress of a fade that starts after `delay`, 0 … 1.
double progress(std::chrono::milliseconds elapsed, std::chrono::milliseconds delay,
                std::chrono::milliseconds duration)
{
    const double t = double((elapsed - delay).count()) / double(duration.count());
    // Before its delay a part stays at 0, and after its fade it stays at exactly 1.
    return std::clamp(t, 0.0, 1.0);
}

double easeOut(double t)
{
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

} // namespace

SplashFrame SplashFrame::at(std::chrono::milliseconds elapsed, std::chrono::milliseconds duration)
{
    // The default frame is the finished state; leaving here also keeps progress() from dividing by
    // zero.
    if (duration <= 0ms)
        return {};
    SplashFrame frame;
    frame.screenOpacity = progress(elapsed, 0ms, duration);
    const double mark = easeOut(progress(elapsed, 0ms, duration));
    frame.markOpacity = mark;
    frame.markScale = markStartScale + (1.0 - markStartScale) * mark;
    // For a fade of 500 ms the lockup runs from 250 to 750 ms and the bar from 600 to 1100 ms.
    frame.lockupOpacity = easeOut(progress(elapsed, duration / 2, duration));
    frame.barOpacity = easeOut(progress(elapsed, barDelay, duration));
    return frame;
}

std::chrono::milliseconds SplashFrame::totalFor(std::chrono::milliseconds duration)
{
    return duration <= 0ms ? 0ms : barDelay + duration;
}

} // namespace tavrik
