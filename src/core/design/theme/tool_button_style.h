#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Tool buttons in the theme's look: no panel, a round overlay while hovered or pressed, the
// label in the muted ink, at least 40 x 40; and no arrow under a button whose menu opens at
// once on a click (its glyph says that a menu opens).
class ToolButtonStyle final : public StylePart
{
public:
    bool drawPrimitive(const QStyle &base, QStyle::PrimitiveElement element,
                       const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    bool drawComplexControl(const QStyle &base, QStyle::ComplexControl control,
                            const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    std::optional<QSize> sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                          const QStyleOption *option, const QSize &contentsSize,
                                          const QWidget *widget) const override;
};

} // namespace tavrik
