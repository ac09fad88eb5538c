/*
 * Paints a card's soft shadow from prepared images. For each of the four layers, makeTile draws a
 * rounded rectangle into an alpha mask, blurs it across and then down, and tints the result.
 * tileFor keeps these tiles in a static array, and paintLayer stretches one of them around the
 * card's rectangle. CardShadow::paint mixes the resting and pressed pairs by opacity.
 */
#include "core/design/cards/card_shadow.h"

#include "core/design/theme/design_tokens.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtWidgets/qdrawutil.h>

#include <array>
#include <cmath>
#include <vector>

namespace tavrik {

namespace {

struct Layer
{
    int alpha;
    int dy;
    double blur;
};

constexpr std::array<Layer, 2> resting{{{15, 1, 2}, {13, 4, 12}}};
constexpr std::array<Layer, 2> pressedLayers{{{13, 1, 1}, {8, 1, 4}}};
constexpr QRgb shadowColor = 0x2B382A;

// The blur radius of a shadow as a Gaussian sigma (the usual conversion for box shadows).
double sigmaOf(double blur)
{
    return blur * 0.57735 + 0.5;
}

int extentOf(double blur)
{
    // Three sigmas hold nearly all of a Gaussian, so the blur is cut off there. A blur of 12 has a
    // sigma of about 7.43 and reaches 23 px.
    return static_cast<int>(std::ceil(3.0 * sigmaOf(blur)));
}

std::vector<float> kernel(double sigma, int radius)
{
    std::vector<float> k(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        k[i + radius] = static_cast<float>(std::exp(-(i * i) / (2.0 * sigma * sigma)));
        sum += k[i + radius];
    }
    // Dividing by the sum makes the weights add up to 1, so the inside of a solid area keeps its
    // full strength.
    for (float &v : k)
        v /= sum;
    return k;
}

// A rounded rectangle blurred, large enough that its middle row and column are unaffected by
// the corners, so it stretches as nine slices.
struct Tile
{
    QPixmap pixmap;
    int margin = 0;
    int extent = 0;
};

Tile makeTile(const Layer &layer)
{
    const int r = tokens::cardRadius;
    const int ext = extentOf(layer.blur);
    // With a radius of 12 and a reach of 5, inner is 35 and size 45. The margin returned below is
    // 22, which leaves exactly one middle pixel to stretch.
    const int inner = 2 * (r + ext) + 1;
    const int size = inner + 2 * ext;
    QImage mask(size, size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(ext, ext, inner, inner), r, r);
    }
    const auto k = kernel(sigmaOf(layer.blur), ext);
    // A Gaussian splits into a horizontal and a vertical pass, so a pixel costs two runs of 2 *
    // ext + 1 samples instead of a whole square. Samples outside the image count as transparent.
    std::vector<float> a(size * size), b(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            a[y * size + x] = mask.constScanLine(y)[x] / 255.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            for (int i = -ext; i <= ext; ++i)
                if (x + i >= 0 && x + i < size)
                    sum += a[y * size + x + i] * k[i + ext];
            b[y * size + x] = sum;
        }
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    const QColor base(shadowColor);
    for (int y = 0; y < size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(tile.scanLine(y));
        for (int x = 0; x < size; ++x) {
            float sum = 0;
            for (int i = -ext; i <= ext; ++i)
                if (y + i >= 0 && y + i < size)
                    sum += b[(y + i) * size + x] * k[i + ext];
            // sum is a coverage from 0 to 1, so layer.alpha is the strongest alpha the shadow
            // reaches.
            const int alpha = static_cast<int>(std::lround(sum * layer.alpha));
            line[x] = qPremultiply(qRgba(base.red(), base.green(), base.blue(), alpha));
        }
    }
    return {QPixmap::fromImage(tile), r + 2 * ext, ext};
}

const Tile &tileFor(bool pressed, int index)
{
    // Built on the first call. The tiles hold pixmaps, so that call must come after the
    // QGuiApplication exists.
    static const std::array<Tile, 4> tiles{makeTile(resting[0]), makeTile(resting[1]),
                                           makeTile(pressedLayers[0]), makeTile(pressedLayers[1])};
    return tiles[(pressed ? 2 : 0) + index];
}

void paintLayer(QPainter &painter, const QRectF &card, const Layer &layer, const Tile &tile)
{
    const QRect target = card.toAlignedRect()
                             .translated(0, layer.dy)
                             .adjusted(-tile.extent, -tile.extent, tile.extent, tile.extent);
    // Small cards squeeze the corners rather than overlap them.
    const int mx = std::min(tile.margin, target.width() / 2);
    const int my = std::min(tile.margin, target.height() / 2);
    qDrawBorderPixmap(&painter, target, QMargins(mx, my, mx, my), tile.pixmap, tile.pixmap.rect(),
                      QMargins(tile.margin, tile.margin, tile.margin, tile.margin),
                      QTileRules(Qt::StretchTile));
}

} // namespace

void CardShadow::paint(QPainter &painter, const QRectF &card, double pressed)
{
    // The painter's own opacity is scaled and put back at the end, so a faded card has an equally
    // faded shadow. At pressed 0.25 the resting layers are drawn at 75 % of it and the pressed
    // ones at 25 %.
    const double base = painter.opacity();
    for (int i = 0; i < 2; ++i) {
        if (pressed < 1.0) {
            painter.setOpacity(base * (1.0 - pressed));
            paintLayer(painter, card, resting[i], tileFor(false, i));
        }
        if (pressed > 0.0) {
            painter.setOpacity(base * pressed);
            paintLayer(painter, card, pressedLayers[i], tileFor(true, i));
        }
    }
    painter.setOpacity(base);
}

int CardShadow::extent()
{
    // The second resting layer reaches furthest, 4 down plus 23 of blur, which gives 27. If
    // another layer is made larger, this must follow it.
    return resting[1].dy + extentOf(resting[1].blur);
}

} // namespace tavrik
