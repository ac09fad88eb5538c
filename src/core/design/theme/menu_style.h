#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Menus: a panel in the surface container colour with 8 px above the first row and below the
// last, rows of text 8 px above and below it and 16 px either side, the row under the pointer or
// the keyboard in an 8 % overlay of the text colour, a separator a 1 px divider line with 8 px
// of room above and below. A menu that paints its rows' contents itself (design::menuRowHeight)
// gets rows that high and only their backgrounds drawn.
class MenuStyle final : public StylePart
{
public:
    void applyTheme(const AppTheme &theme) const override;
    void followTheme(QWidget *widget, const AppTheme &theme) const override;

    bool drawPrimitive(const QStyle &base, QStyle::PrimitiveElement element,
                       const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    bool drawControl(const QStyle &base, QStyle::ControlElement element, const QStyleOption *option,
                     QPainter *painter, const QWidget *widget) const override;
    std::optional<QSize> sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                          const QStyleOption *option, const QSize &contentsSize,
                                          const QWidget *widget) const override;
    std::optional<int> pixelMetric(const QStyle &base, QStyle::PixelMetric metric,
                                   const QStyleOption *option,
                                   const QWidget *widget) const override;
};

} // namespace tavrik
