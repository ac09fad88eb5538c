#include "core/design/theme/theme_style_parts.h"

#include "core/design/theme/menu_style.h"

namespace tavrik {

std::vector<std::unique_ptr<const StylePart>> themeStyleParts()
{
    std::vector<std::unique_ptr<const StylePart>> parts;
    parts.push_back(std::make_unique<MenuStyle>());
    return parts;
}

} // namespace tavrik
