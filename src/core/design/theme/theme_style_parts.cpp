#include "core/design/theme/theme_style_parts.h"

#include "core/design/theme/drop_down_style.h"
#include "core/design/theme/field_style.h"

namespace tavrik {

std::vector<std::unique_ptr<const StylePart>> themeStyleParts()
{
    std::vector<std::unique_ptr<const StylePart>> parts;
    parts.push_back(std::make_unique<FieldStyle>());
    parts.push_back(std::make_unique<DropDownStyle>());
    return parts;
}

} // namespace tavrik
