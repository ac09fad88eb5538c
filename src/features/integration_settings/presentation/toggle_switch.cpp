/*
 * Paints a checkable button as a sliding switch. QAbstractButton keeps the checked state;
 * paintEvent reads it, the enabled state and the theme's colours afresh each time, so a theme
 * change needs only a repaint.
 */
#include "features/integration_settings/presentation/toggle_switch.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(&ThemeHost::instance(), &ThemeHost::themeChanged, this, qOverload<>(&QWidget::update));
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the fixed 52 by 32 the track is 50 by 30 and the radius 15.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    const bool on = isChecked();
    QColor fill = on ? colors.primary : colors.surfaceContainerHighest;
    QColor thumb = on ? colors.onPrimary : colors.outline;
    if (!isEnabled()) {
        fill.setAlphaF(0.38);
        thumb.setAlphaF(0.38);
    }
    painter.setPen(on ? Qt::NoPen : QPen(colors.outline, 2));
    painter.setBrush(fill);
    // The inset of 1 keeps the 2-wide outline, centred on its path, inside the track.
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    // The thumb is 22 across when on and 16 when off, centred at x 36 or 16.
    const double size = on ? track.height() - 8 : track.height() - 14;
    const double centreX =
        on ? track.right() - track.height() / 2 : track.left() + track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(thumb);
    painter.drawEllipse(QPointF(centreX, track.center().y()), size / 2, size / 2);
}

} // namespace tavrik
