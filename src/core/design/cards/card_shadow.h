#pragma once

#include <QRectF>

class QPainter;

namespace tavrik {

// The two-layer shadow light-theme cards cast, resting and pressed, in #2B382A. Painted from
// small blurred nine-slice tiles made once per process, so a card of any size costs no blur.
class CardShadow
{
public:
    // Cross-fades from the resting (0) to the pressed (1) shadow of a card with that rectangle.
    static void paint(QPainter &painter, const QRectF &card, double pressed);
    // How far the shadow reaches beyond the card on each side.
    static int extent();
};

} // namespace tavrik
