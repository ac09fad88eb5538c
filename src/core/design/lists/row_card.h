#pragma once

#include "core/design/lists/list_row_painter.h"

#include <QMargins>
#include <QRectF>

#include <functional>

class QPainter;

namespace tavrik {

// The card of a painted list row, as AppCard draws it: the light theme's shadow, the card fill
// (with a 1 px border in the dark theme), the state layer of a tappable row (8 % hovered, 10 %
// pressed or focused) and the shrink to 0.97 while pressed; a selected row is AppCard's marked
// card (the highest surface container with a 2 px primary border). The content is drawn inside the
// padding, in the card's transformation.
void paintRowCard(QPainter &painter, const QRect &rect, const RowPaintState &state,
                  const std::function<void(QPainter &, const QRect &content)> &content,
                  QMargins padding = {16, 16, 16, 16});

} // namespace tavrik
