#pragma once

#include "core/design/theme/style_part.h"

#include <memory>
#include <vector>

namespace tavrik {

// The parts of the theme's style, in the order they are asked.
std::vector<std::unique_ptr<const StylePart>> themeStyleParts();

} // namespace tavrik
