#include "features/bazis/presentation/bazis_tone_box.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

BazisToneBox::BazisToneBox(Tone tone)
    : m_tone(tone)
{
}

void BazisToneBox::paintEvent(QPaintEvent *)
{
    const ColorScheme &c = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = c.primaryContainer;
    QColor border = Qt::transparent;
    if (m_tone == Tone::warning) {
        fill = c.errorContainer;
        fill.setAlphaF(0.12);
        border = c.error;
        border.setAlphaF(0.24);
    } else if (m_tone == Tone::neutral) {
        fill = c.surfaceContainerHighest;
        border = c.outlineVariant;
    }
    painter.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrik
