#pragma once

#include <chrono>

namespace tavrik {

// What the splash shows at one moment of its opening: the screen fades in over one duration;
// the mark fades in and grows from 92 % with it; the lockup follows after half a duration, the
// progress bar after 600 ms, each over one duration (ease-out cubic). Opacities of the parts are
// their own, before the screen's fade.
struct SplashFrame
{
    double screenOpacity = 1.0;
    double markOpacity = 1.0;
    double markScale = 1.0;
    double lockupOpacity = 1.0;
    double barOpacity = 1.0;

    // The frame at `elapsed` for a fade of `duration` (zero under reduced motion: the end at
    // once).
    static SplashFrame at(std::chrono::milliseconds elapsed, std::chrono::milliseconds duration);
    // How long the whole opening takes for a fade of `duration`.
    static std::chrono::milliseconds totalFor(std::chrono::milliseconds duration);
};

} // namespace tavrik
