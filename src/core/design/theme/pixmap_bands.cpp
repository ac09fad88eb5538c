#include "core/design/theme/pixmap_bands.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace tavrik {

namespace {
constexpr int bandDeviceLines = 64;
} // namespace

void drawPixmapInBands(QPainter &painter, const QRectF &target, const QPixmap &pixmap)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRectF onDevice = toDevice.mapRect(target);
    // A rotation would make bands of the rows diagonal: drawn whole.
    if (toDevice.isRotating() || !toDevice.isInvertible() || onDevice.height() <= bandDeviceLines) {
        painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        return;
    }
    const QTransform fromDevice = toDevice.inverted();
    // Whole device lines from the top down; each band clipped, so every pixel is the one the
    // whole drawing gives.
    for (double top = std::floor(onDevice.top()); top < onDevice.bottom(); top += bandDeviceLines) {
        const QRectF band(onDevice.left() - 1, top, onDevice.width() + 2, bandDeviceLines);
        painter.save();
        painter.setClipRect(fromDevice.mapRect(band), Qt::IntersectClip);
        painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        painter.restore();
    }
}

} // namespace tavrik
