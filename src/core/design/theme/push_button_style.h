#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Push buttons in the theme's look: 48 px high, a rounded fill (or outline) in the colours of
// their variant and state (button_look.h), the label in labelLarge with room on both sides, no
// dotted focus frame (the focus ring shows focus) and no shift of the label on press. Their
// size is what their label needs, without Fusion's margins or its minimum width.
class PushButtonStyle final : public StylePart
{
public:
    void applyTheme(const AppTheme &theme) const override;

    bool drawPrimitive(const QStyle &base, QStyle::PrimitiveElement element,
                       const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    bool drawControl(const QStyle &base, QStyle::ControlElement element, const QStyleOption *option,
                     QPainter *painter, const QWidget *widget) const override;
    std::optional<QRect> subElementRect(const QStyle &base, QStyle::SubElement element,
                                        const QStyleOption *option,
                                        const QWidget *widget) const override;
    std::optional<QSize> sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                          const QStyleOption *option, const QSize &contentsSize,
                                          const QWidget *widget) const override;
    std::optional<int> pixelMetric(const QStyle &base, QStyle::PixelMetric metric,
                                   const QStyleOption *option,
                                   const QWidget *widget) const override;
};

} // namespace tavrik
