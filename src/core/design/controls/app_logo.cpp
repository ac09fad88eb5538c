#include "core/design/controls/app_logo.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QPixmapCache>

#include <cmath>

namespace tavrik {

AppLogo::AppLogo(LogoLayout layout, double size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_layout(layout)
    , m_size(size)
    , m_color(std::move(color))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(layout == LogoLayout::mark ? QStringLiteral("TAVRIK")
                                                 : QStringLiteral("TAVRIK — since 2021"));
}

QSize AppLogo::sizeHint() const
{
    const QSize image = brandImageSize(m_layout);
    if (m_layout == LogoLayout::mark)
        return {static_cast<int>(std::lround(m_size * image.width() / image.height())),
                static_cast<int>(std::lround(m_size))};
    return {static_cast<int>(std::lround(m_size)),
            static_cast<int>(std::lround(m_size * image.height() / image.width()))};
}

QSize AppLogo::picturePixels(double ratio) const
{
    return (QSizeF(size().expandedTo(sizeHint())) * ratio).toSize();
}

namespace {

// The brand picture in one colour at those pixels, read and tinted once for the process: every
// logo of that kind, size and colour (the chat's mark on each new chat, the sidebar's in each
// shell) shares the one picture. The whole image (over a thousand pixels wide) is never kept.
QPixmap tintedLogo(LogoLayout layout, const QSize &pixels, const QColor &tint, double ratio)
{
    const QString key = QStringLiteral("tavrik-logo:%1:%2x%3:%4:%5")
                            .arg(layout == LogoLayout::mark ? 'm' : 'l')
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(tint.rgba(), 8, 16, QLatin1Char('0'))
                            .arg(ratio);
    QPixmap tinted;
    if (QPixmapCache::find(key, &tinted))
        return tinted;
    QImage scaled = brandPicture(layout, pixels);
    QPainter tinter(&scaled);
    tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinter.fillRect(scaled.rect(), tint);
    tinter.end();
    tinted = QPixmap::fromImage(scaled);
    tinted.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, tinted);
    return tinted;
}

} // namespace

QColor AppLogo::colour() const
{
    return m_color.value_or(ThemeHost::current().colors().primary);
}

void AppLogo::paintEvent(QPaintEvent *)
{
    const QColor tint = colour();
    const double ratio = devicePixelRatioF();
    // Made at the logo's own size, or larger when it is given more room. A logo drawn smaller
    // for a moment (the splash's mark as it grows) scales that picture down instead of
    // decoding the image again on every frame.
    const QSize pixels = picturePixels(ratio);
    if (m_tintedFor != pixels || m_tintedColour != tint) {
        m_tinted = tintedLogo(m_layout, pixels, tint, ratio);
        m_tintedFor = pixels;
        m_tintedColour = tint;
    }
    QPainter painter(this);
    const QSizeF natural = m_tinted.deviceIndependentSize();
    if (natural.width() <= width() && natural.height() <= height()) {
        painter.drawPixmap(0, 0, m_tinted);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF(0, 0), natural.scaled(QSizeF(size()), Qt::KeepAspectRatio)),
                       m_tinted, QRectF(m_tinted.rect()));
}

} // namespace tavrik
