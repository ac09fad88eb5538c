/*
 * Draws a tool button with a font glyph and, on request, a plain dot or a pill with a number. The
 * setters store state and ask for a repaint; colours are read from the theme while painting. The
 * count also affects the layout: the size hint and the painting both take the pill's rectangle
 * from countPill(), so the room reserved matches what is drawn.
 */
#include "core/design/controls/icon_button.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrik {

IconButton::IconButton(char32_t icon, const QString &toolTip, int iconSize, QWidget *parent)
    : QToolButton(parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_label(toolTip)
{
    plainText::setToolTip(this, toolTip);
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

void IconButton::setBadgeCount(int count)
{
    // A negative count is treated as zero, which shows no pill.
    m_count = std::max(count, 0);
    const QString text = badgeText(m_count);
    // Built from the stored label each time, so that an earlier count does not stay in the name: a
    // label "Inbox" with 5 becomes "Inbox: 5", and with 0 "Inbox" again.
    setAccessibleName(text.isEmpty() ? m_label : m_label + QStringLiteral(": ") + text);
    // The size policy is fixed, so the button follows its size hint; the layout must be told that
    // the hint may have changed.
    updateGeometry();
    update();
}

QString IconButton::badgeText(int count)
{
    constexpr int shownUpTo = 999;
    if (count <= 0)
        return {};
    // 999 is shown as it is, 1000 as "999+", which bounds the width of the pill.
    if (count > shownUpTo)
        return QString::number(shownUpTo) + QLatin1Char('+');
    return QString::number(count);
}

void IconButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event); // the style's round hover and press overlay
    const AppTheme &theme = ThemeHost::current();
    QColor colour = resolve(m_role, theme);
    if (!isEnabled())
        colour = color::withOpacity(theme.colors().onSurface, 0.38);
    QPainter painter(this);
    // The icon keeps to the left 40 px when a count widens the button.
    const QRectF iconBox = m_count > 0 ? QRectF(0, 0, buttonSize, height()) : QRectF(rect());
    paintIcon(painter, iconBox, m_icon, m_iconSize, colour);
    if (m_badge) {
        constexpr double dot = 6.0;
        // The icon's top right corner: a 20 px icon in a 40 by 40 box has its centre at (20, 20)
        // and this corner at (30, 10), so the dot covers x from 25 to 31 and y from 9 to 15.
        const QPointF corner = iconBox.center() + QPointF(m_iconSize, -m_iconSize) / 2.0;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors().error);
        painter.drawEllipse(QRectF(corner.x() - dot + 1, corner.y() - 1, dot, dot));
    }
    if (const QString text = badgeText(m_count); !text.isEmpty())
        paintCount(painter, text, theme);
}

QRectF IconButton::countPill(const QString &text)
{
    // The badge keeps its size at any text scale, so that the button's width stays known.
    const QFontMetricsF metrics(ThemeHost::current().textStyle(TextRole::labelSmall).font());
    // Never narrower than it is high, so a short number gets a circle and not a squeezed pill.
    const double pillWidth =
        std::max(countHeight, metrics.horizontalAdvance(text) + 2 * countPadding);
    // From just right of the icon's centre, on the top of the 40 px box.
    return {buttonSize / 2.0 + 2.0, 3.0, pillWidth, countHeight};
}

QSize IconButton::sizeHint() const
{
    // A wide count widens the button to its right, so that the bell stays uncovered.
    const QString text = badgeText(m_count);
    if (text.isEmpty())
        return {buttonSize, buttonSize};
    // A pill 24.3 px wide starts at 22 and ends at 46.3; rounded up, with 2 px to spare, the
    // button becomes 49 px wide. A pill that fits leaves the normal size.
    const int right = static_cast<int>(std::ceil(countPill(text).right())) + 2;
    return {std::max(buttonSize, right), buttonSize};
}

void IconButton::paintCount(QPainter &painter, const QString &text, const AppTheme &theme) const
{
    const QRectF pill = countPill(text);
    // Must stay the font that countPill() measures with, or the number could outgrow its pill.
    painter.setFont(theme.textStyle(TextRole::labelSmall).font());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors().error);
    painter.drawRoundedRect(pill, countHeight / 2.0, countHeight / 2.0);
    painter.setPen(theme.colors().onError);
    painter.drawText(pill, Qt::AlignCenter, text);
}

} // namespace tavrik
