/*
 * Paints a one-pixel line by filling the whole widget with a colour looked up from the current
 * theme at each repaint; only the tone is stored.
 */
#include "core/design/controls/hairline.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

namespace {

QColor colourOf(Hairline::Tone tone)
{
    const AppTheme &theme = ThemeHost::current();
    switch (tone) {
    case Hairline::Tone::divider:
        return theme.components().divider;
    case Hairline::Tone::outline:
        return theme.colors().outlineVariant;
    case Hairline::Tone::faint:
        // Leaves the switch for the shared ending, which also gives the function a return on every
        // path.
        break;
    }
    QColor colour = theme.colors().outline;
    colour.setAlphaF(0.3);
    return colour;
}

} // namespace

Hairline::Hairline(Qt::Orientation orientation, QWidget *parent)
    : Hairline(orientation, Tone::faint, parent)
{
}

Hairline::Hairline(Qt::Orientation orientation, Tone tone, QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
{
    // Only the thickness is fixed; the length is left to the layout.
    if (orientation == Qt::Vertical)
        setFixedWidth(1);
    else
        setFixedHeight(1);
}

void Hairline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colourOf(m_tone));
}

} // namespace tavrik
