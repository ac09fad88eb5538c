/*
 * Paints a round floating button and fades it in and out by animating its opacity. setShown is the
 * entry point: it records the wanted state, makes the widget visible before a fade in, and leaves
 * hiding to the end of a fade out. The animation feeds m_opacity, which paintEvent applies to
 * everything it draws.
 */
#include "features/assistant/presentation/scroll_to_end_button.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

using namespace std::chrono_literals;

namespace {
constexpr auto fadeDuration = 200ms;
} // namespace

ScrollToEndButton::ScrollToEndButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("chatJumpToLatest"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toDouble();
        update();
    });
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        // A fade in ends here as well, so the wanted state decides whether to hide.
        if (!m_shown)
            hide();
    });
    hide();
}

void ScrollToEndButton::setLabel(const QString &label)
{
    setToolTip(label);
    setAccessibleName(label);
}

void ScrollToEndButton::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Stopping leaves m_opacity where it was, and the next fade starts from there. A button told
    // to hide at 0.6 fades from 0.6 to 0 instead of jumping to full first.
    m_fade.stop();
    const auto duration = motionOf(fadeDuration);
    if (shown) {
        show();
        raise();
    }
    // With no duration there is no fade whose end could hide the widget, so the final opacity and
    // visibility are set at once.
    if (duration.count() == 0) {
        m_opacity = shown ? 1.0 : 0.0;
        setVisible(shown);
        update();
        return;
    }
    m_fade.setDuration(int(duration.count()));
    m_fade.setEasingCurve(shown ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    m_fade.setStartValue(m_opacity);
    m_fade.setEndValue(shown ? 1.0 : 0.0);
    m_fade.start();
}

void ScrollToEndButton::paintEvent(QPaintEvent *)
{
    const ColorScheme &colors = ThemeHost::current().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    // The 40 px circle sits in a 48 px widget, leaving 4 px on each side for the shadow and the
    // focus ring. The ring is 2 px out with a 2 px pen, so it reaches 3 px and is not clipped.
    const QRectF circle(4, 4, diameter, diameter);
    // A soft shadow under the floating button.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(circle.translated(0, 1.5));
    painter.setBrush(underMouse() ? colors.surfaceContainerHighest : colors.surfaceContainerHigh);
    painter.drawEllipse(circle);
    paintIcon(painter, circle, glyph::arrowDownward, 24, colors.onSurface);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.primary, 2));
        painter.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }
}

} // namespace tavrik
