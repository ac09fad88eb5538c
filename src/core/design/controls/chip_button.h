#pragma once

#include "core/design/controls/hover_tracking.h"

#include <QAbstractButton>

class QPainter;

namespace tavrik {

// What the chips that draw their own label share: a pointing-hand button of fixed size whose
// label is set as plain text and drawn in the theme's large label style, at least 32 px high
// (more where the font's line needs it), knowing its hover state for its painting.
class ChipButton : public HoverTracking<QAbstractButton>
{
    Q_OBJECT
protected:
    explicit ChipButton(QWidget *parent);

    // The label's width as drawn, in whole pixels.
    int labelWidth() const;
    // The chip's height for its label.
    static int chipHeight();
    // The label at the left of `box`, vertically centred, elided at its right end.
    void paintLabel(QPainter &painter, const QRectF &box, const QColor &color) const;
};

} // namespace tavrik
