/*
 * Draws an icon glyph as two faces, the outlined one at opacity 1 - fill and the filled one over
 * it at opacity fill, both scaled by the painter's own opacity.
 */
#include "core/design/theme/icon_painter.h"

#include "core/design/theme/app_fonts.h"

#include <QPainter>

namespace tavrik {

namespace {

void paintFace(QPainter &painter, const QRectF &rect, const QString &glyph, bool filled, int size,
               double opacity)
{
    if (opacity <= 0.0)
        return;
    painter.setOpacity(painter.opacity() * opacity);
    painter.setFont(AppFonts::iconFont(filled, size));
    painter.drawText(rect, Qt::AlignCenter, glyph);
}

} // namespace

void paintIcon(QPainter &painter, const QRectF &rect, char32_t codePoint, int size,
               const QColor &color, double fill)
{
    fill = std::clamp(fill, 0.0, 1.0);
    const QString glyph = QString::fromUcs4(&codePoint, 1);
    painter.save();
    painter.setPen(color);
    const double base = painter.opacity();
    paintFace(painter, rect, glyph, false, size, 1.0 - fill);
    // paintFace leaves its scaled opacity on the painter, so without this the second face would be
    // multiplied by the first one's share too.
    painter.setOpacity(base);
    paintFace(painter, rect, glyph, true, size, fill);
    painter.restore();
}

} // namespace tavrik
