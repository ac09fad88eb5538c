/*
 * Draws a rounded box in colours fetched from a callback at each paint, so no colour is stored
 * that a theme change could leave stale.
 */
#include "core/design/cards/tinted_box.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

TintedBox::TintedBox(TintOf tint, QWidget *parent)
    : QWidget(parent)
    , m_tint(std::move(tint))
{
}

void TintedBox::paintEvent(QPaintEvent *)
{
    const Tint tint = m_tint(ThemeHost::current().colors());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(tint.border.alpha() ? QPen(tint.border, 1) : Qt::NoPen);
    painter.setBrush(tint.fill);
    // The half-pixel inset keeps the whole 1 px outline inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace tavrik
