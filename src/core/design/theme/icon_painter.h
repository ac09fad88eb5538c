#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tavrik {

// Draws one glyph of the icon font centred in a rectangle. fill runs from 0 (outlined) to 1
// (filled); values between cross-fade the two faces.
void paintIcon(QPainter &painter, const QRectF &rect, char32_t codePoint, int size,
               const QColor &color, double fill = 0.0);

} // namespace tavrik
