#pragma once

#include "core/design/theme/style_part.h"

namespace tavrik {

// Progress bars: a track in the highest surface container colour with the done part over it in
// the primary colour, both with round ends (at most 4 px round).
class ProgressBarStyle final : public StylePart
{
public:
    bool drawControl(const QStyle &base, QStyle::ControlElement element, const QStyleOption *option,
                     QPainter *painter, const QWidget *widget) const override;
    std::optional<QRect> subElementRect(const QStyle &base, QStyle::SubElement element,
                                        const QStyleOption *option,
                                        const QWidget *widget) const override;
};

} // namespace tavrik
