#pragma once

#include "core/design/lists/list_row_painter.h"

#include <QMargins>
#include <QRectF>

#include <functional>

class QPainter;
class QPixmap;

namespace tavrik {

// The card of a painted list row, as AppCard draws it: the light theme's shadow, the card fill
// (with a 1 px border in the dark theme), the state layer (10 % on the current row the keyboard
// reached; on a tappable row also 8 % hovered and 10 % pressed) and the shrink to 0.97 while a
// tappable row is pressed; a selected row is AppCard's marked
// card (the highest surface container with a 2 px primary border). The content is drawn inside the
// padding, in the card's transformation.
void paintRowCard(QPainter &painter, const QRect &rect, const RowPaintState &state,
                  const std::function<void(QPainter &, const QRect &content)> &content,
                  QMargins padding = {16, 16, 16, 16});

// A card's resting shadow, drawn as a picture of the card's size and the shadow's extent around
// it, laid around card: only the ring the card's opaque fill leaves showing, the part under the
// card (most of a list row's pixels) never blended. At a fractional pixel ratio, where the ring's
// pieces would not meet on whole pixels, under a painter's opacity, through which the card lets
// the middle show, and under a scaling transform, the picture is drawn whole.
void drawRestingShadow(QPainter &painter, const QRect &card, const QPixmap &shadow);

} // namespace tavrik
