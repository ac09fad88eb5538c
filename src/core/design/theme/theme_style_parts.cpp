#include "core/design/theme/theme_style_parts.h"

#include "core/design/theme/scroll_area_frame_style.h"
#include "core/design/theme/scroll_bar_style.h"

namespace tavrik {

std::vector<std::unique_ptr<const StylePart>> themeStyleParts()
{
    std::vector<std::unique_ptr<const StylePart>> parts;
    parts.push_back(std::make_unique<ScrollBarStyle>());
    parts.push_back(std::make_unique<ScrollAreaFrameStyle>());
    return parts;
}

} // namespace tavrik
