#include "core/design/controls/glyph_icon.h"

#include "core/design/theme/icon_painter.h"

#include <QPainter>
#include <QPixmap>

namespace tavrik {

QIcon glyphIcon(char32_t codePoint, int size, const QColor &color)
{
    constexpr double ratio = 2.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, size, size), codePoint, size, color);
    painter.end();
    return QIcon(pixmap);
}

} // namespace tavrik
