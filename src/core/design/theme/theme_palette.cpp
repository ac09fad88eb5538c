/*
 * Translates a theme's colours into Qt's palette roles, filling the active, inactive and disabled
 * groups in one loop. Active and inactive get the same colours, so a window looks no different
 * when it loses focus; disabled differs in its foreground, button text and selection.
 */
#include "core/design/theme/theme_palette.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/color_math.h"

namespace tavrik {

QPalette buildThemePalette(const AppTheme &theme)
{
    const ColorScheme &c = theme.colors();
    const QColor text = theme.components().defaultText;
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled content is the text colour at 38 % over the surface, as in Material.
        const bool disabled = group == QPalette::Disabled;
        const QColor fg = disabled ? color::over(c.surface, c.onSurface, 0.38) : text;
        // Window and Base share the surface colour, so input fields and lists blend into the page
        // unless something else sets them off.
        p.setColor(group, QPalette::Window, c.surface);
        p.setColor(group, QPalette::WindowText, fg);
        p.setColor(group, QPalette::Base, c.surface);
        p.setColor(group, QPalette::AlternateBase, c.surfaceContainerLow);
        p.setColor(group, QPalette::Text, fg);
        p.setColor(group, QPalette::PlaceholderText, c.onSurfaceVariant);
        p.setColor(group, QPalette::Button, theme.components().cardFill);
        // An enabled button's text is in the primary colour, not the general text colour, while a
        // disabled one falls back to the muted foreground.
        p.setColor(group, QPalette::ButtonText, disabled ? fg : c.primary);
        p.setColor(group, QPalette::BrightText, c.error);
        p.setColor(group, QPalette::Highlight, disabled ? c.surfaceContainerHighest : c.primary);
        p.setColor(group, QPalette::HighlightedText, disabled ? fg : c.onPrimary);
        p.setColor(group, QPalette::ToolTipBase, c.inverseSurface);
        p.setColor(group, QPalette::ToolTipText, c.onInverseSurface);
        // Both link roles take one colour, so a visited link looks like a new one.
        p.setColor(group, QPalette::Link, c.secondary);
        p.setColor(group, QPalette::LinkVisited, c.secondary);
        p.setColor(group, QPalette::Light, c.surfaceContainerLowest);
        p.setColor(group, QPalette::Midlight, c.surfaceContainerHigh);
        p.setColor(group, QPalette::Mid, c.outlineVariant);
        p.setColor(group, QPalette::Dark, c.outline);
        p.setColor(group, QPalette::Shadow, c.shadow);
    }
    return p;
}

} // namespace tavrik
