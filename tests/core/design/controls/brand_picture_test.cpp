#include "core/design/controls/app_logo.h"
#include "core/design/controls/brand_picture.h"

#include <QDir>
#include <QImageReader>

#include <gtest/gtest.h>

namespace tavrik::test::brand_picture_test {

struct DrawnLogo
{
    const char *where;
    LogoLayout layout;
    double size;
};

// Every logo the application draws, at the device pixel ratios of the screens it supports.
const DrawnLogo drawnLogos[] = {
    {"splash mark", LogoLayout::mark, 132},
    {"splash lockup", LogoLayout::lockup, 208},
    {"chat mark", LogoLayout::mark, 96},
    {"sidebar mark", LogoLayout::mark, 32},
    {"invitation mark", LogoLayout::mark, 48},
    {"sign-in lockup", LogoLayout::lockup, 240},
    {"registration lockup", LogoLayout::lockup, 180},
};
const double ratios[] = {1.0, 1.25, 1.5, 2.0};

QImage coverage(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_Alpha8);
}

// Each logo is read from a copy made at the pixels it is drawn at, at every ratio (not scaled
// down from the whole image, which a start would pay for before the splash is seen), and that
// copy is the whole image scaled down: the same picture, as sharp at 2× as it ever was.
// With TAVRIK_SIZED_BRAND_DIR set, the copies are written there afresh (assets/brand/sized).
TEST(BrandPictureTest, EachDrawnLogoHasItsCopyAtEachRatio)
{
    const QString writeTo = qEnvironmentVariable("TAVRIK_SIZED_BRAND_DIR");
    for (const DrawnLogo &logo : drawnLogos) {
        for (const double ratio : ratios) {
            SCOPED_TRACE(std::string(logo.where) + " at " + std::to_string(ratio));
            AppLogo widget(logo.layout, logo.size);
            widget.resize(widget.sizeHint());
            const QSize pixels = widget.picturePixels(ratio);
            EXPECT_EQ(pixels, (QSizeF(widget.sizeHint()) * ratio).toSize());
            const QImage whole = brandPictureFromWhole(logo.layout, pixels);
            ASSERT_FALSE(whole.isNull());
            if (!writeTo.isEmpty()) {
                const QImage levels = coverage(whole);
                const QString path = QDir(writeTo).filePath(
                    sizedBrandPicturePath(logo.layout, pixels).section('/', -1));
                QImage(levels.constBits(), levels.width(), levels.height(), levels.bytesPerLine(),
                       QImage::Format_Grayscale8)
                    .save(path);
            }
            const std::optional<QImage> sized = sizedBrandPicture(logo.layout, pixels);
            ASSERT_TRUE(sized.has_value())
                << sizedBrandPicturePath(logo.layout, pixels).toStdString();
            EXPECT_EQ(sized->size(), whole.size());
            EXPECT_TRUE(coverage(*sized) == coverage(whole));
            EXPECT_TRUE(coverage(brandPicture(logo.layout, pixels)) == coverage(whole));
        }
    }
}

// The ring behind the dashboard's attention headline is read from its copy at the one size it is
// drawn at, and that copy is the picture the headline drew from the whole image: the same pixels
// of coverage, without decoding 448 × 448 pixels and scaling them down at its first paint.
// With TAVRIK_SIZED_BRAND_DIR set, the copy is written there afresh.
TEST(BrandPictureTest, AttentionRingHasItsCopy)
{
    const QSize pixels(148, 148);
    const QImage drawn = readOwnPng(QStringLiteral(":/assets/brand/tavrik_ring.png"))
                             .scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ASSERT_EQ(drawn.size(), pixels);
    const QString writeTo = qEnvironmentVariable("TAVRIK_SIZED_BRAND_DIR");
    if (!writeTo.isEmpty()) {
        const QImage levels = coverage(drawn);
        QImage(levels.constBits(), levels.width(), levels.height(), levels.bytesPerLine(),
               QImage::Format_Grayscale8)
            .save(QDir(writeTo).filePath(
                sizedBrandPicturePath(LogoLayout::ring, pixels).section('/', -1)));
    }
    const std::optional<QImage> sized = sizedBrandPicture(LogoLayout::ring, pixels);
    ASSERT_TRUE(sized.has_value()) << sizedBrandPicturePath(LogoLayout::ring, pixels).toStdString();
    EXPECT_TRUE(coverage(*sized) == coverage(drawn));
    EXPECT_TRUE(coverage(brandPicture(LogoLayout::ring, pixels)) == coverage(drawn));
}

// A size no copy was made for is scaled down from the whole image, and the whole images are the
// size the logos' proportions are taken from.
TEST(BrandPictureTest, OtherSizesComeFromTheWholeImage)
{
    for (const LogoLayout layout : {LogoLayout::mark, LogoLayout::lockup}) {
        const QString whole = layout == LogoLayout::mark
                                  ? QStringLiteral(":/assets/brand/tavrik_mark.png")
                                  : QStringLiteral(":/assets/brand/tavrik_lockup.png");
        EXPECT_EQ(QImageReader(whole).size(), brandImageSize(layout));
        const QSize odd(97, 97);
        EXPECT_FALSE(sizedBrandPicture(layout, odd).has_value());
        const QImage picture = brandPicture(layout, odd);
        EXPECT_EQ(picture.size(), brandImageSize(layout).scaled(odd, Qt::KeepAspectRatio));
        EXPECT_TRUE(coverage(picture) == coverage(brandPictureFromWhole(layout, odd)));
    }
}

} // namespace tavrik::test::brand_picture_test
