/*
 * Builds the type scale as one table of styles that share the brightness's default text colour,
 * and derives variants by copying a style with one property changed.
 */
#include "core/design/theme/app_typography.h"

#include "core/design/theme/component_colors.h"

namespace tavrik {

namespace {

TextStyle style(double size, int weight, double letterSpacing, double lineHeight,
                const QColor &color)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = letterSpacing;
    // Kept as a multiple of the size, not in pixels: 24 over 16 gives 1.5. The size must not be
    // zero.
    s.height = lineHeight / size;
    s.color = color;
    return s;
}

} // namespace

TextTheme AppTypography::textTheme(Brightness brightness)
{
    const QColor text = ComponentColors::of(brightness).defaultText;
    // TextTheme indexes this list by the numeric value of TextRole, so the order must match the
    // enum: the third entry is displaySmall. Swapping two rows compiles but gives both roles the
    // wrong style.
    return TextTheme({
        style(57, 400, -0.25, 64, text), // displayLarge (Material default)
        style(45, 400, 0, 52, text),     // displayMedium (Material default)
        style(36, 600, 0, 44, text).withTabularFigures(true),
        style(32, 400, 0, 40, text), // headlineLarge (Material default)
        style(28, 600, -0.2, 36, text),
        style(24, 400, 0, 32, text), // headlineSmall (Material default)
        style(22, 600, 0, 28, text),
        style(16, 600, 0, 24, text),
        style(14, 600, 0, 20, text),
        style(16, 400, 0, 24, text),
        style(14, 400, 0, 20, text),
        style(12, 400, 0, 16, text),
        style(14, 600, 0, 20, text),
        style(12, 500, 0, 16, text),
        style(11, 500, 0.2, 16, text),
    });
}

TextStyle AppTypography::overline(const TextStyle &style)
{
    return style.withLetterSpacing(0.8);
}

TextStyle AppTypography::tabular(const TextStyle &style)
{
    return style.withTabularFigures(true);
}

} // namespace tavrik
