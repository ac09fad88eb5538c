#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace tavrik {

// A rounded rectangle filled with one colour (its alpha included), the control radius at its
// corners, as a picture at the device's resolution, made again only when the size, resolution
// or colour changes. Drawn, it leaves the pixels filling the rounded path leaves, for a blend of
// one line per row: Qt's raster engine hands a filled path of more than about a hundred spans
// (an antialiased rounded rectangle some 40 lines tall) to its thread pool, which for a tile
// repainted on every frame of its fill cost ten times the fill.
class RoundedSurface
{
public:
    const QPixmap &of(QSize size, qreal devicePixelRatio, const QColor &color);

private:
    QPixmap m_picture;
    QColor m_color;
};

} // namespace tavrik
