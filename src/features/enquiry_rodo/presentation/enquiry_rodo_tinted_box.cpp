#include "features/enquiry_rodo/presentation/enquiry_rodo_tinted_box.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

EnquiryRodoTintedBox::EnquiryRodoTintedBox(Tone tone, QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void EnquiryRodoTintedBox::paintEvent(QPaintEvent *)
{
    const ColorScheme &c = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = c.surfaceContainerHighest;
    QColor border = Qt::transparent;
    if (m_tone == Tone::primary) {
        fill = c.primaryContainer;
        fill.setAlphaF(0.35);
        border = c.primary;
        border.setAlphaF(0.3);
    } else if (m_tone == Tone::warning) {
        fill = c.errorContainer;
        fill.setAlphaF(0.5);
        border = c.error;
        border.setAlphaF(0.3);
    }
    painter.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrik
