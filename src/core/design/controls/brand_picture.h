#pragma once

#include <QImage>
#include <QSize>

#include <optional>

namespace tavrik {

// The brand mark alone, the mark with the brand name, or the ring drawn faintly behind the
// dashboard's attention headline.
enum class LogoLayout { mark, lockup, ring };

// The brand image's own pixels (the whole image the smaller copies are made from).
QSize brandImageSize(LogoLayout layout);

// The brand picture of that layout fitted into `pixels` (its aspect ratio kept), black with the
// picture's coverage as alpha, ready to be tinted: the copy made at that size where the
// application carries one (sizedBrandPicture), else scaled down from the whole image.
QImage brandPicture(LogoLayout layout, const QSize &pixels);

// The copy of the picture the application carries for that size, if any: the sizes its logos are
// drawn at, at 1×, 1.25×, 1.5× and 2×, each an 8-bit mask a few kilobytes large. Reading one
// costs a fraction of scaling the whole image down (over a thousand pixels wide), which a start
// would otherwise pay before the splash is seen.
std::optional<QImage> sizedBrandPicture(LogoLayout layout, const QSize &pixels);

// The picture scaled down from the whole image: what the sized copies are made from.
QImage brandPictureFromWhole(LogoLayout layout, const QSize &pixels);

// A PNG of the application's own (a resource) read by Qt's built-in decoder, scaled smoothly to
// scaledSize when one is given. Left to find the format by itself, an image reader first loads
// every image-format plugin to ask whether it reads PNG; this loads none.
QImage readOwnPng(const QString &path, const QSize &scaledSize = QSize());

// Where the copy for a picture of those pixels would be: ":/assets/brand/sized/<layout>-WxH.png"
// (<layout> being mark, lockup or ring),
// WxH being the picture's own size once fitted.
QString sizedBrandPicturePath(LogoLayout layout, const QSize &pixels);

} // namespace tavrik
