#include "core/design/theme/theme_style_parts.h"

namespace tavrik {

std::vector<std::unique_ptr<const StylePart>> themeStyleParts()
{
    std::vector<std::unique_ptr<const StylePart>> parts;
    return parts;
}

} // namespace tavrik
