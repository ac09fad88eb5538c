/*
 * Paints an icon-font glyph on a transparent pixmap with twice the pixels per side: size 18 gives
 * 36 by 36 pixels, while the painting coordinates still run to 18.
 */
#include "features/warehouse/presentation/glyph.h"

#include "core/design/theme/icon_painter.h"

#include <QPainter>
#include <QPixmap>

namespace tavrik {

QIcon warehouseIcon(char32_t codePoint, const QColor &color, int size)
{
    const qreal ratio = 2.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, QRectF(0, 0, size, size), codePoint, size, color);
    return QIcon(pixmap);
}

} // namespace tavrik
