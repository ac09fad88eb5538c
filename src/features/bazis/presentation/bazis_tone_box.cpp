/*
 * Gives a tinted box its fill and border by tone, computed from the color scheme handed in rather
 * than from stored colors.
 */
#include "features/bazis/presentation/bazis_tone_box.h"

#include "core/design/theme/color_scheme.h"

namespace tavrik {

namespace {

TintedBox::Tint bazisTint(BazisToneBox::Tone tone, const ColorScheme &c)
{
    switch (tone) {
    case BazisToneBox::Tone::warning: {
        QColor fill = c.errorContainer;
        // The fill is fainter than the border, at half its opacity, so the edge stays visible.
        fill.setAlphaF(0.12);
        QColor border = c.error;
        border.setAlphaF(0.24);
        return {fill, border};
    }
    case BazisToneBox::Tone::neutral:
        return {c.surfaceContainerHighest, c.outlineVariant};
    case BazisToneBox::Tone::primary:
        break;
    }
    return {c.primaryContainer};
}

} // namespace

// The tone is captured by value, so the function does not depend on the constructor's argument.
BazisToneBox::BazisToneBox(Tone tone)
    : TintedBox([tone](const ColorScheme &c) { return bazisTint(tone, c); })
{
}

} // namespace tavrik
