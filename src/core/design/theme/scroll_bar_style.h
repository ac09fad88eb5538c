#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Thin scroll bars: a rounded handle 10 px across on a clear groove that runs the bar's whole
// length, with no arrow buttons; the handle darkens under the pointer. Every list and page shows
// one, so the bar's extent is part of every scrolling layout's width.
class ScrollBarStyle final : public StylePart
{
public:
    bool drawComplexControl(const QStyle &base, QStyle::ComplexControl control,
                            const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    std::optional<QRect> subControlRect(const QStyle &base, QStyle::ComplexControl control,
                                        const QStyleOptionComplex *option,
                                        QStyle::SubControl subControl,
                                        const QWidget *widget) const override;
    std::optional<int> pixelMetric(const QStyle &base, QStyle::PixelMetric metric,
                                   const QStyleOption *option,
                                   const QWidget *widget) const override;
};

} // namespace tavrik
