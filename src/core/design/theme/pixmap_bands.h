#pragma once

#include <QRectF>

class QPainter;
class QPixmap;

namespace tavrik {

// Draws the pixmap into target (in the painter's coordinates, under its transform and opacity)
// as bands at most 64 device lines tall, each the same pixels the whole drawing gives there. Qt's
// raster engine hands a picture blended over more than about a hundred lines to its thread pool;
// for a picture drawn again on every frame of an animation that hand-over costs more than the
// blend itself.
void drawPixmapInBands(QPainter &painter, const QRectF &target, const QPixmap &pixmap);

} // namespace tavrik
