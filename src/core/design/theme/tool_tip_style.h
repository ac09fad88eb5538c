#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Tool tips in the inverse colours of the theme (dark on a light theme, light on a dark one), in
// the small body text, on a panel with rounded corners.
class ToolTipStyle final : public StylePart
{
public:
    void applyTheme(const AppTheme &theme) const override;
    void followTheme(QWidget *widget, const AppTheme &theme) const override;
    void polish(QWidget *widget) const override;
    void unpolish(QWidget *widget) const override;

    bool drawPrimitive(const QStyle &base, QStyle::PrimitiveElement element,
                       const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    std::optional<int> pixelMetric(const QStyle &base, QStyle::PixelMetric metric,
                                   const QStyleOption *option,
                                   const QWidget *widget) const override;
};

} // namespace tavrik
