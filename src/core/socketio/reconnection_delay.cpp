#include "core/socketio/reconnection_delay.h"

#include <algorithm>
#include <cmath>

namespace tavrik {

std::chrono::milliseconds reconnectionDelay(int attempt, std::chrono::milliseconds initial,
                                            std::chrono::milliseconds maximum, double randomization,
                                            double random)
{
    // Doubles are used throughout so that a long run of attempts cannot overflow.
    const double base = static_cast<double>(initial.count()) * std::pow(2.0, std::min(attempt, 62));
    const double varied = base * (1.0 + randomization * (2.0 * random - 1.0));
    const double bounded = std::clamp(varied, 0.0, static_cast<double>(maximum.count()));
    return std::chrono::milliseconds(std::llround(bounded));
}

} // namespace tavrik
