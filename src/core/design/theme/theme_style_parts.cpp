#include "core/design/theme/theme_style_parts.h"

#include "core/design/theme/push_button_style.h"
#include "core/design/theme/tool_button_style.h"

namespace tavrik {

std::vector<std::unique_ptr<const StylePart>> themeStyleParts()
{
    std::vector<std::unique_ptr<const StylePart>> parts;
    parts.push_back(std::make_unique<PushButtonStyle>());
    parts.push_back(std::make_unique<ToolButtonStyle>());
    return parts;
}

} // namespace tavrik
