/*
 * Divides a row's width: at 300 wide with a gap of 10, a state wanting 150 gets 120, the text 170.
 */
#include "core/design/theme/text_room.h"

#include <algorithm>

namespace tavrik::textRoom {

Split split(int width, int stateWidth, int gap)
{
    width = std::max(width, 0);
    if (stateWidth <= 0)
        return {width, 0};
    const int most = static_cast<int>(width * stateShare);
    const int state = std::min(stateWidth, most);
    return {std::max(width - state - gap, 0), state};
}

} // namespace tavrik::textRoom
