#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Radio buttons as a 2 px ring in the muted text colour, which reads on every surface (Fusion's
// ring is the window colour darkened, all but lost on the dark ones); the chosen one's ring in
// the primary colour around a dot of it.
class RadioButtonStyle final : public StylePart
{
public:
    bool drawPrimitive(const QStyle &base, QStyle::PrimitiveElement element,
                       const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    std::optional<QSize> sizeFromContents(const QStyle &base, QStyle::ContentsType type,
                                          const QStyleOption *option, const QSize &contentsSize,
                                          const QWidget *widget) const override;
    std::optional<int> pixelMetric(const QStyle &base, QStyle::PixelMetric metric,
                                   const QStyleOption *option,
                                   const QWidget *widget) const override;
};

} // namespace tavrik
