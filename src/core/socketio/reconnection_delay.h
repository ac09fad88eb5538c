#pragma once

#include <chrono>

namespace tavrik {

// The wait before reconnection attempt `attempt` (0 for the first): `initial` doubled per attempt,
// varied by up to `randomization` of itself either way (`random` in [0, 1) picks where), and
// never above `maximum`.
std::chrono::milliseconds reconnectionDelay(int attempt, std::chrono::milliseconds initial,
                                            std::chrono::milliseconds maximum, double randomization,
                                            double random);

} // namespace tavrik
