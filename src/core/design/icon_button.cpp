/*
 * Paints a glyph over a QToolButton, with the base class drawing first so the icon lies on top.
 * The colour is resolved from the current theme at each paint, so setIconColor() only stores the
 * role and asks for a repaint.
 */
#include "core/design/icon_button.h"

#include "core/design/color_math.h"
#include "core/design/icon_painter.h"
#include "core/design/theme_host.h"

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

void IconButton::setIconColor(TextColor role)
{
    m_role = role;
    update();
}

void IconButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event); // the style sheet's round hover and press states
    const AppTheme &theme = ThemeHost::current();
    QColor colour = resolve(m_role, theme);
    // Disabled overrides the role: even an error-coloured icon turns to onSurface at 0.38.
    if (!isEnabled())
        colour = color::withOpacity(theme.colors().onSurface, 0.38);
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), m_icon, m_iconSize, colour);
}

} // namespace tavrik
