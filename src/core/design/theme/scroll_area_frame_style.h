#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Lists and scrolling pages stand on their surface with no frame of their own, so that their
// content lines up with what stands beside them. Text fields are scroll areas too, and keep the
// border the field look gives them; so does the list a drop-down opens.
class ScrollAreaFrameStyle final : public StylePart
{
public:
    bool drawControl(const QStyle &base, QStyle::ControlElement element, const QStyleOption *option,
                     QPainter *painter, const QWidget *widget) const override;
    std::optional<int> pixelMetric(const QStyle &base, QStyle::PixelMetric metric,
                                   const QStyleOption *option,
                                   const QWidget *widget) const override;
};

} // namespace tavrik
