/*
 * Keeps a single picture and replaces it in place, so the reference handed out shows the latest
 * request, not the one it was taken for.
 */
#include "core/design/theme/rounded_surface.h"

#include "core/design/theme/design_tokens.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrik {

const QPixmap &RoundedSurface::of(QSize size, qreal devicePixelRatio, const QColor &color)
{
    if (m_picture.deviceIndependentSize().toSize() == size &&
        qFuzzyCompare(m_picture.devicePixelRatio(), devicePixelRatio) && m_color == color)
        return m_picture;
    m_color = color;
    // A 100 by 40 surface at ratio 2 gets 200 by 80 pixels; the ratio set next lets the path below
    // stay in logical units.
    m_picture = QPixmap(size * devicePixelRatio);
    m_picture.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's pixels are undefined, and the path never covers the corners.
    m_picture.fill(Qt::transparent);
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), tokens::controlRadius,
                         tokens::controlRadius);
    painter.fillPath(shape, color);
    return m_picture;
}

} // namespace tavrik
