/*
 * Builds the list of parts behind the theme's style, with one new object for each kind of control.
 * A part's place in the list is its turn to be asked, so reordering the lines can change the look
 * where two parts would take the same request.
 */
#include "core/design/theme/theme_style_parts.h"

#include "core/design/theme/dialog_style.h"
#include "core/design/theme/drop_down_style.h"
#include "core/design/theme/field_style.h"
#include "core/design/theme/menu_style.h"
#include "core/design/theme/progress_bar_style.h"
#include "core/design/theme/push_button_style.h"
#include "core/design/theme/radio_button_style.h"
#include "core/design/theme/scroll_area_frame_style.h"
#include "core/design/theme/scroll_bar_style.h"
#include "core/design/theme/tab_style.h"
#include "core/design/theme/tool_button_style.h"
#include "core/design/theme/tool_tip_style.h"

namespace tavrik {

std::vector<std::unique_ptr<const StylePart>> themeStyleParts()
{
    // Filled with push_back because a braced list would copy its elements and a unique_ptr cannot
    // be copied. The returned vector owns the parts.
    std::vector<std::unique_ptr<const StylePart>> parts;
    parts.push_back(std::make_unique<FieldStyle>());
    parts.push_back(std::make_unique<DropDownStyle>());
    parts.push_back(std::make_unique<PushButtonStyle>());
    parts.push_back(std::make_unique<ToolButtonStyle>());
    parts.push_back(std::make_unique<MenuStyle>());
    parts.push_back(std::make_unique<ProgressBarStyle>());
    parts.push_back(std::make_unique<ScrollBarStyle>());
    parts.push_back(std::make_unique<ScrollAreaFrameStyle>());
    parts.push_back(std::make_unique<TabStyle>());
    parts.push_back(std::make_unique<RadioButtonStyle>());
    parts.push_back(std::make_unique<ToolTipStyle>());
    parts.push_back(std::make_unique<DialogStyle>());
    return parts;
}

} // namespace tavrik
