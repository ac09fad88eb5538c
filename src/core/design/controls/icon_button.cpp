#include "core/design/controls/icon_button.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

IconButton::IconButton(char32_t icon, const QString &toolTip, int iconSize, QWidget *parent)
    : QToolButton(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

void IconButton::setGlyph(char32_t icon)
{
    m_icon = icon;
    update();
}

void IconButton::setIconColor(TextColor role)
{
    m_role = role;
    update();
}

void IconButton::setBadgeVisible(bool visible)
{
    m_badge = visible;
    update();
}

void IconButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event); // the style sheet's round hover and press states
    const AppTheme &theme = ThemeHost::current();
    QColor colour = resolve(m_role, theme);
    if (!isEnabled())
        colour = color::withOpacity(theme.colors().onSurface, 0.38);
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), m_icon, m_iconSize, colour);
    if (m_badge) {
        constexpr double dot = 6.0;
        const QPointF corner = QRectF(rect()).center() + QPointF(m_iconSize, -m_iconSize) / 2.0;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors().error);
        painter.drawEllipse(QRectF(corner.x() - dot + 1, corner.y() - 1, dot, dot));
    }
}

} // namespace tavrik
