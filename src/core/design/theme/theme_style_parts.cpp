#include "core/design/theme/theme_style_parts.h"

#include "core/design/theme/drop_down_style.h"
#include "core/design/theme/field_style.h"
#include "core/design/theme/menu_style.h"
#include "core/design/theme/progress_bar_style.h"

namespace tavrik {

std::vector<std::unique_ptr<const StylePart>> themeStyleParts()
{
    std::vector<std::unique_ptr<const StylePart>> parts;
    parts.push_back(std::make_unique<FieldStyle>());
    parts.push_back(std::make_unique<DropDownStyle>());
    parts.push_back(std::make_unique<MenuStyle>());
    parts.push_back(std::make_unique<ProgressBarStyle>());
    return parts;
}

} // namespace tavrik
