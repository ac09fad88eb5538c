#include "core/design/theme/rounded_surface.h"

#include "core/design/theme/design_tokens.h"
#include "core/design/theme/pixmap_bands.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace tavrik::test::rounded_surface_test {

// What the surface stands for: the rounded path filled with the colour, at an opacity.
QImage filledPath(QSize size, qreal ratio, QColor color, double opacity)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), tokens::controlRadius,
                         tokens::controlRadius);
    color.setAlphaF(float(color.alphaF() * opacity));
    painter.fillPath(shape, color);
    return image;
}

QImage drawnSurface(RoundedSurface &surface, QSize size, qreal ratio, QColor color, double opacity)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setOpacity(opacity);
    drawPixmapInBands(painter, QRectF(QPointF(0, 0), QSizeF(size)), surface.of(size, ratio, color));
    return image;
}

int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()),
                                std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        }
    return largest;
}

// Drawn, the surface leaves the pixels the filled path leaves, corners and all, at the
// resolutions a desktop has, for opaque colours and colours with an alpha of their own; drawn at
// an opacity, as during a blend, within the painter's steps of 1/256.
TEST(RoundedSurface, DrawnItLeavesWhatThePathFilledLeaves)
{
    struct Case
    {
        QSize size;
        qreal ratio;
        QColor color;
        double opacity;
        int tolerance;
    };
    const Case cases[] = {
        {{264, 44}, 1.0, QColor(0x2e, 0x5b, 0xba, 31), 1.0, 1},
        {{264, 44}, 2.0, QColor(0x2e, 0x5b, 0xba, 31), 1.0, 1},
        {{232, 40}, 1.5, QColor(0x1b, 0x1b, 0x1f, 15), 1.0, 1},
        {{232, 40}, 1.25, QColor(0x1b, 0x1b, 0x1f, 90), 1.0, 1},
        {{200, 150}, 1.0, QColor(0xd0, 0x40, 0x40), 1.0, 1},
        {{264, 44}, 1.0, QColor(0x2e, 0x5b, 0xba, 200), 0.5, 2},
    };
    for (const Case &c : cases) {
        RoundedSurface surface;
        const QImage expected = filledPath(c.size, c.ratio, c.color, c.opacity);
        const QImage drawn = drawnSurface(surface, c.size, c.ratio, c.color, c.opacity);
        ASSERT_EQ(drawn.size(), expected.size());
        EXPECT_LE(largestDifference(drawn, expected), c.tolerance)
            << c.size.width() << "×" << c.size.height() << " at " << c.ratio;
        // A corner's far point stays as the page left it.
        EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::white));
    }
}

// The picture is made once for a size, resolution and colour, and made again when any changes.
TEST(RoundedSurface, MakesItsPictureAgainOnlyForANewSizeResolutionOrColour)
{
    RoundedSurface surface;
    const QColor blue(0x2e, 0x5b, 0xba);
    const qint64 first = surface.of({264, 44}, 1.0, blue).cacheKey();
    EXPECT_EQ(surface.of({264, 44}, 1.0, blue).cacheKey(), first);
    const qint64 wider = surface.of({300, 44}, 1.0, blue).cacheKey();
    EXPECT_NE(wider, first);
    const QPixmap &sharper = surface.of({300, 44}, 2.0, blue);
    EXPECT_NE(sharper.cacheKey(), wider);
    EXPECT_EQ(sharper.size(), QSize(600, 88));
    const QPixmap &red = surface.of({300, 44}, 2.0, QColor(Qt::red));
    EXPECT_EQ(red.toImage().pixelColor(300, 44), QColor(Qt::red));
}

} // namespace tavrik::test::rounded_surface_test
