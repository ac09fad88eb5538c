#include "core/design/controls/icon_button.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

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

void IconButton::setBadgeCount(int count)
{
    m_count = std::max(count, 0);
    const QString text = badgeText(m_count);
    setAccessibleName(text.isEmpty() ? toolTip() : toolTip() + QStringLiteral(": ") + text);
    update();
}

QString IconButton::badgeText(int count)
{
    constexpr int shownUpTo = 999;
    if (count <= 0)
        return {};
    if (count > shownUpTo)
        return QString::number(shownUpTo) + QLatin1Char('+');
    return QString::number(count);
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
    if (const QString text = badgeText(m_count); !text.isEmpty())
        paintCount(painter, text, theme);
}

void IconButton::paintCount(QPainter &painter, const QString &text, const AppTheme &theme) const
{
    // A pill 16 px high over the icon's top right corner, wide enough for "999+".
    // The badge keeps its size at any text scale: it must stay inside the 40 px button.
    const QFont font = theme.textStyle(TextRole::labelSmall).font();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    constexpr double height = 16.0;
    const double pillWidth = std::max(height, metrics.horizontalAdvance(text) + 8.0);
    const QPointF iconCorner = QRectF(rect()).center() + QPointF(m_iconSize, -m_iconSize) / 2.0;
    QRectF pill(iconCorner.x() - height / 2.0, iconCorner.y() - height / 2.0 + 2.0, pillWidth,
                height);
    // Kept inside the button, so that a wide count is never cut.
    if (pill.right() > rect().width())
        pill.moveRight(rect().width());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors().error);
    painter.drawRoundedRect(pill, height / 2.0, height / 2.0);
    painter.setPen(theme.colors().onError);
    painter.drawText(pill, Qt::AlignCenter, text);
}

} // namespace tavrik
