#include "core/design/controls/app_logo.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

AppLogo::AppLogo(LogoLayout layout, double size, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_layout(layout)
    , m_size(size)
    , m_color(std::move(color))
    , m_image(layout == LogoLayout::mark ? QStringLiteral(":/assets/brand/tavrik_mark.png")
                                         : QStringLiteral(":/assets/brand/tavrik_lockup.png"))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(layout == LogoLayout::mark ? QStringLiteral("TAVRIK")
                                                 : QStringLiteral("TAVRIK — since 2021"));
}

QSize AppLogo::sizeHint() const
{
    if (m_layout == LogoLayout::mark)
        return {static_cast<int>(std::lround(m_size * 452.0 / 591.0)),
                static_cast<int>(std::lround(m_size))};
    return {static_cast<int>(std::lround(m_size)),
            static_cast<int>(std::lround(m_size * 386.0 / 1298.0))};
}

QColor AppLogo::colour() const
{
    return m_color.value_or(ThemeHost::current().colors().primary);
}

void AppLogo::paintEvent(QPaintEvent *)
{
    const QColor tint = colour();
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_tinted.size() != pixels || m_tintedColour != tint) {
        // The image's alpha in one colour, scaled once per size and colour.
        QImage scaled = m_image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tinter(&scaled);
        tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinter.fillRect(scaled.rect(), tint);
        tinter.end();
        m_tinted = QPixmap::fromImage(scaled);
        m_tinted.setDevicePixelRatio(ratio);
        m_tintedColour = tint;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_tinted);
}

} // namespace tavrik
