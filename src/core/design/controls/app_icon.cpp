/*
 * Draws one icon glyph whose fill moves between 0 and 1 as it is selected or deselected. The
 * animation writes the current fill and asks for a repaint, so painting needs only that value and
 * the colour, picked from a fixed colour, a theme role or the palette.
 */
#include "core/design/controls/app_icon.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

AppIcon::AppIcon(char32_t icon, int size, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fill = v.toDouble();
        update();
    });
}

void AppIcon::setIcon(char32_t icon)
{
    m_icon = icon;
    update();
}

// A fixed colour and a role exclude each other and the last call wins. Passing no colour clears
// both, which brings back the palette's colour.
void AppIcon::setColor(std::optional<QColor> color)
{
    m_color = std::move(color);
    m_role.reset();
    update();
}

void AppIcon::setColorRole(TextColor role)
{
    m_role = role;
    m_color.reset();
    update();
}

void AppIcon::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    const double target = selected ? 1.0 : 0.0;
    const auto duration = motionOf(tokens::iconFillDuration);
    // Stopped before m_fill is set, so that an earlier run cannot overwrite the new target.
    m_animation.stop();
    // Before the first show there is nothing to animate from.
    if (!isVisible() || duration.count() == 0) {
        m_fill = target;
        update();
        return;
    }
    // Starts from the fill shown now: deselecting at 0.4 runs from 0.4 back to 0 without a jump.
    m_animation.setStartValue(m_fill);
    m_animation.setEndValue(target);
    m_animation.setDuration(static_cast<int>(duration.count()));
    m_animation.start();
}

void AppIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor colour = palette().color(foregroundRole());
    if (m_color)
        colour = *m_color;
    else if (m_role)
        colour = resolve(*m_role, ThemeHost::current());
    paintIcon(painter, rect(), m_icon, m_size, colour, m_fill);
}

} // namespace tavrik
