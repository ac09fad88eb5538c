/*
 * Finds the brand picture for a layout and a pixel size. brandPicture first asks sizedBrandPicture
 * for a ready-made copy and, when there is none, scales the whole image down. Both ways take their
 * dimensions from fitted and end in premultiplied ARGB, so the caller gets the same kind of
 * picture from either.
 */
#include "core/design/controls/brand_picture.h"

#include <QFile>
#include <QImageReader>

namespace tavrik {

namespace {

QString wholeImagePath(LogoLayout layout)
{
    switch (layout) {
    case LogoLayout::mark:
        return QStringLiteral(":/assets/brand/tavrik_mark.png");
    case LogoLayout::lockup:
        return QStringLiteral(":/assets/brand/tavrik_lockup.png");
    case LogoLayout::ring:
        break;
    }
    return QStringLiteral(":/assets/brand/tavrik_ring.png");
}

QLatin1String layoutName(LogoLayout layout)
{
    switch (layout) {
    case LogoLayout::mark:
        return QLatin1String("mark");
    case LogoLayout::lockup:
        return QLatin1String("lockup");
    case LogoLayout::ring:
        break;
    }
    return QLatin1String("ring");
}

QSize fitted(LogoLayout layout, const QSize &pixels)
{
    // The mark, 452 by 591, fitted into 100 by 100 gives 76 by 100: the width, 76.48, is cut to
    // whole pixels.
    return brandImageSize(layout).scaled(pixels, Qt::KeepAspectRatio);
}

} // namespace

QImage readOwnPng(const QString &path, const QSize &scaledSize)
{
    // Told the format and not to look further, the reader takes the built-in decoder.
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize);
    // A file that cannot be read gives a null image.
    return reader.read();
}

// The aspect ratio is taken from these numbers without opening the file, so they must match its
// proportions: a scaled read would otherwise stretch the picture.
QSize brandImageSize(LogoLayout layout)
{
    switch (layout) {
    case LogoLayout::mark:
        return QSize(452, 591);
    case LogoLayout::lockup:
        return QSize(1298, 386);
    case LogoLayout::ring:
        break;
    }
    return QSize(448, 448);
}

QString sizedBrandPicturePath(LogoLayout layout, const QSize &pixels)
{
    const QSize size = fitted(layout, pixels);
    return QStringLiteral(":/assets/brand/sized/%1-%2x%3.png")
        .arg(layoutName(layout))
        .arg(size.width())
        .arg(size.height());
}

std::optional<QImage> sizedBrandPicture(LogoLayout layout, const QSize &pixels)
{
    const QString path = sizedBrandPicturePath(layout, pixels);
    if (!QFile::exists(path))
        return std::nullopt;
    // Kept as grey levels (a PNG has no alpha-only kind): each level is the coverage.
    const QImage levels = readOwnPng(path);
    // A failed read ends here too, since a null image has no valid format, and brandPicture then
    // falls back to the whole image.
    if (levels.format() != QImage::Format_Grayscale8 || levels.size() != fitted(layout, pixels))
        return std::nullopt;
    // Borrows the pixels of `levels`, which must outlive it; the conversion below returns an image
    // with pixels of its own.
    const QImage coverage(levels.constBits(), levels.width(), levels.height(),
                          levels.bytesPerLine(), QImage::Format_Alpha8);
    return coverage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage brandPictureFromWhole(LogoLayout layout, const QSize &pixels)
{
    return readOwnPng(wholeImagePath(layout), fitted(layout, pixels))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage brandPicture(LogoLayout layout, const QSize &pixels)
{
    if (std::optional<QImage> sized = sizedBrandPicture(layout, pixels))
        return *std::move(sized);
    return brandPictureFromWhole(layout, pixels);
}

} // namespace tavrik
