/*
 * Fills a MarkdownLook from the application's theme, taking fonts and colours by their roles.
 */
#include "features/assistant/presentation/markdown_look.h"

#include "core/design/theme/app_theme.h"

#include <QFontDatabase>

namespace tavrik {

MarkdownLook MarkdownLook::of(const AppTheme &theme)
{
    MarkdownLook look;
    look.body = theme.font(TextRole::bodyLarge);
    look.heading1 = theme.font(TextRole::titleLarge);
    look.heading2 = theme.font(TextRole::titleMedium);
    look.heading3 = theme.font(TextRole::titleSmall);
    look.code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system font brings its own size, so this one replaces it. It needs a theme font sized in
    // pixels: pixelSize() is -1 for one sized in points.
    look.code.setPixelSize(theme.font(TextRole::bodyMedium).pixelSize());
    const ColorScheme &colors = theme.colors();
    look.text = colors.onSurface;
    look.muted = colors.onSurfaceVariant;
    look.link = colors.primary;
    // A theme without the highest surface container takes the surface colour.
    look.box =
        colors.surfaceContainerHighest.isValid() ? colors.surfaceContainerHighest : colors.surface;
    look.rule = colors.outlineVariant;
    look.lineHeight = theme.lineHeight(TextRole::bodyLarge);
    return look;
}

} // namespace tavrik
