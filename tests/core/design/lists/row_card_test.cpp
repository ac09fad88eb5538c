// A row card's resting shadow drawn in pieces around the card: what shows is what the whole
// picture draws, with no seam between the pieces, at every pixel ratio and height.
#include "core/design/lists/row_card.h"

#include "core/design/cards/card_shadow.h"
#include "core/design/theme/design_tokens.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using namespace tavrik;

namespace {

// A picture of the shadow's size whose every pixel differs from its neighbours, so a piece taken
// from the wrong place or laid one pixel off shows.
QPixmap noisyShadow(QSize card, qreal ratio)
{
    const int extent = CardShadow::extent();
    QImage image((QSizeF(card + QSize(2 * extent, 2 * extent)) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = int(random.bounded(256));
            image.setPixel(x, y,
                           qPremultiply(qRgba(int(random.bounded(256)), int(random.bounded(256)),
                                              int(random.bounded(256)), alpha)));
        }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QImage drawn(QSize logical, qreal ratio, const std::function<void(QPainter &)> &draw)
{
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

} // namespace

TEST(RowCardShadow, ThePiecesShowWhatTheWholePictureShows)
{
    const QSize canvas(320, 400);
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const int height : {30, 100, 333}) {
            const QRect card(30, 20, 250, height);
            const QPixmap shadow = noisyShadow(card.size(), ratio);
            const int extent = CardShadow::extent();
            const QImage whole = drawn(canvas, ratio, [&](QPainter &painter) {
                painter.drawPixmap(card.topLeft() - QPoint(extent, extent), shadow);
            });
            const QImage pieces = drawn(canvas, ratio, [&](QPainter &painter) {
                drawRestingShadow(painter, card, shadow);
            });
            const int inset = tokens::cardRadius;
            const QRect under = card.adjusted(inset, inset, -inset, -inset);
            const bool wholeDrawn = ratio != std::floor(ratio);
            int differing = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x) {
                    // The logical pixel this device pixel belongs to.
                    const bool covered = under.contains(int(x / ratio), int(y / ratio));
                    const QRgb expected =
                        covered && !wholeDrawn ? qRgb(255, 255, 255) : whole.pixel(x, y);
                    differing += pieces.pixel(x, y) != expected;
                }
            EXPECT_EQ(differing, 0) << "ratio " << ratio << ", height " << height;
        }
    }
}

// Scaled (a card growing in a transition), the pieces' edges would be smoothed into each other:
// the picture is drawn whole, pixel for pixel.
TEST(RowCardShadow, AScaledCardsShadowIsTheWholePicture)
{
    const QRect card(30, 20, 250, 100);
    const QPixmap shadow = noisyShadow(card.size(), 1.0);
    const int extent = CardShadow::extent();
    const auto scaled = [](const std::function<void(QPainter &)> &draw) {
        return drawn(QSize(400, 300), 1.0, [&](QPainter &painter) {
            painter.scale(1.25, 1.25);
            draw(painter);
        });
    };
    EXPECT_EQ(scaled([&](QPainter &painter) { drawRestingShadow(painter, card, shadow); }),
              scaled([&](QPainter &painter) {
                  painter.drawPixmap(card.topLeft() - QPoint(extent, extent), shadow);
              }));
}
