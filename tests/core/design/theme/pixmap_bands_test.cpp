/*
 * Paints one picture with varying colour and alpha, then draws it twice under identical painter
 * settings, once through drawPixmapInBands and once through QPainter::drawPixmap. The two images
 * are compared pixel by pixel for each row of a table of ratios, scales, offsets and opacities,
 * and no difference is tolerated.
 */
#include "core/design/theme/pixmap_bands.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

#include <gtest/gtest.h>

namespace tavrik::test::pixmap_bands_test {

struct BandCase
{
    const char *name;
    double ratio;   // of the picture drawn into
    double scale;   // about the target's centre
    QPointF offset; // of the target
    double opacity;
};

// A picture drawn in bands is, pixel for pixel, the picture drawn whole: under a translation, a
// scale about its centre, a fractional pixel ratio and an opacity, with no seam between bands.
TEST(PixmapBands, TheBandsDrawWhatTheWholeDrawingDraws)
{
    QPixmap picture(150, 230);
    // A new QPixmap holds undefined pixels, so it is cleared before the antialiased shapes are
    // blended onto it.
    picture.fill(Qt::transparent);
    {
        // The block ends this painter before the picture is used as a source.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(QPointF(75, 115), 110);
        glow.setColorAt(0, QColor(200, 40, 90, 230));
        glow.setColorAt(1, QColor(20, 160, 220, 40));
        painter.setBrush(glow);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawEllipse(QRectF(4, 4, 142, 222));
        painter.drawLine(0, 0, 150, 230);
    }
    const BandCase cases[] = {
        {"untransformed", 1.0, 1.0, QPointF(10, 20), 1.0},
        {"fractional offset", 1.0, 1.0, QPointF(10.4, 20.6), 1.0},
        {"growing, faded", 1.0, 0.87, QPointF(12, 7), 0.6},
        {"twice the pixels", 2.0, 0.93, QPointF(3, 5), 0.8},
        {"one and a half", 1.5, 1.0, QPointF(5, 5), 1.0},
        {"one and a half, growing", 1.5, 0.9, QPointF(5.5, 6.25), 0.45},
    };
    for (const BandCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF target(c.offset, QSizeF(150, 230));
        const auto draw = [&](bool inBands) {
            // The image has room for the target in every case: at ratio 1.5 it is 300 by 420
            // pixels, still 200 by 280 in the painter's units.
            QImage image((QSizeF(200, 280) * c.ratio).toSize(),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            // On an opaque ground, a row drawn twice at partial opacity would come out too strong,
            // and a skipped row would show the ground.
            image.fill(QColor(250, 248, 240));
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setOpacity(c.opacity);
            // Moving the centre to the origin and back keeps it fixed while scaling. With offset
            // (12, 7) and scale 0.87 the centre is (87, 122) and the left edge lands at 87 - 65.25
            // = 21.75, between pixels.
            painter.translate(target.center());
            painter.scale(c.scale, c.scale);
            painter.translate(-target.center());
            if (inBands)
                drawPixmapInBands(painter, target, picture);
            else
                painter.drawPixmap(target, picture, QRectF(picture.rect()));
            return image;
        };
        const QImage whole = draw(false);
        const QImage banded = draw(true);
        // The loops index both images by the size of the first, so a mismatch has to stop the test
        // here.
        ASSERT_EQ(whole.size(), banded.size());
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += whole.pixel(x, y) != banded.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

} // namespace tavrik::test::pixmap_bands_test
