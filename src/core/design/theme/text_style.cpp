/*
 * Turns a style into a font and a line height at a text scale, and derives changed or blended
 * styles from copies. Scaling happens only in font and lineHeight; the stored values stay
 * unscaled.
 */
#include "core/design/theme/text_style.h"

#include "core/design/theme/color_math.h"

#include <cmath>

namespace tavrik {

QFont TextStyle::font(double textScale) const
{
    QFont f(family);
    // Pixel sizes are whole and must be above zero: 13 at scale 1.1 is 14.3 and becomes 14, and an
    // unset size becomes 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size * textScale))));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing * textScale);
    return f;
}

double TextStyle::lineHeight(double textScale) const
{
    return size * (height > 0 ? height : 1.0) * textScale;
}

TextStyle TextStyle::withColor(const QColor &c) const
{
    TextStyle copy = *this;
    copy.color = c;
    return copy;
}

TextStyle TextStyle::withWeight(int w) const
{
    TextStyle copy = *this;
    copy.weight = w;
    return copy;
}

TextStyle TextStyle::withLetterSpacing(double spacing) const
{
    TextStyle copy = *this;
    copy.letterSpacing = spacing;
    return copy;
}

TextStyle TextStyle::withTabularFigures(bool on) const
{
    TextStyle copy = *this;
    copy.tabularFigures = on;
    return copy;
}

TextStyle TextStyle::lerp(const TextStyle &a, const TextStyle &b, double t)
{
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    // The copy supplies what is not mixed below, the family and the tabular flag; at exactly 0.5
    // they come from b.
    TextStyle s = t < 0.5 ? a : b;
    s.size = mix(a.size, b.size);
    s.weight = static_cast<int>(std::lround(mix(a.weight, b.weight)));
    s.letterSpacing = mix(a.letterSpacing, b.letterSpacing);
    // An unset height counts as 1 before mixing: halfway from unset to 1.5 is 1.25, not 0.75.
    s.height = mix(a.height > 0 ? a.height : 1.0, b.height > 0 ? b.height : 1.0);
    s.color = color::lerp(a.color, b.color, t);
    return s;
}

} // namespace tavrik
