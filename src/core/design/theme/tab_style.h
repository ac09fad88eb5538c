#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Tabs as a row of labels on the surface, with no frame or base line: the chosen tab's label in
// the primary colour over a 3 px bar of it, the others muted; a tab under the pointer is tinted.
class TabStyle final : public StylePart
{
public:
    void applyTheme(const AppTheme &theme) const override;
    void polish(QWidget *widget) const override;
    void unpolish(QWidget *widget) const override;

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
