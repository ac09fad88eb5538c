#pragma once

#include "core/design/controls/hover_tracking.h"

#include <QAbstractButton>

class QBrush;
class QPainter;
class QPen;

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
    // The chip's size: its label's width and `besideLabel` (paddings, icon), and its height.
    QSize chipSize(int besideLabel) const;
    // The chip's rounded shape, filled and edged as given.
    void paintShape(QPainter &painter, const QBrush &fill, const QPen &edge) const;
    // The label at the left of `box`, vertically centred, elided at its right end.
    void paintLabel(QPainter &painter, const QRectF &box, const QColor &color) const;
};

} // namespace tavrik
