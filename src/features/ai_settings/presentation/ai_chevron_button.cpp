/*
 * Draws a round, focusable toggle whose chevron turns with a value between 0 and 1. setOpen picks
 * the target, the animation feeds its steps into m_turn, and paintEvent reads m_turn to rotate the
 * glyph. Mouse and keys only emit clicked; the open state changes when the owner calls setOpen.
 */
#include "features/ai_settings/presentation/ai_chevron_button.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>

using namespace std::chrono_literals;

namespace tavrik {

AiChevronButton::AiChevronButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_turn = value.toDouble();
        update();
    });
}

void AiChevronButton::setOpen(bool open)
{
    const double target = open ? 1.0 : 0.0;
    // A running turn is stopped first, so the next one starts from the angle shown now: reversed
    // at 0.4, it runs from 0.4 back to 0.
    m_animation.stop();
    const auto duration = motionOf(200ms);
    // With a zero duration or the button not visible, the end value is taken at once.
    if (duration.count() == 0 || !isVisible()) {
        m_turn = target;
        update();
        return;
    }
    m_animation.setDuration(static_cast<int>(duration.count()));
    m_animation.setStartValue(m_turn);
    m_animation.setEndValue(target);
    m_animation.start();
}

void AiChevronButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme &theme = ThemeHost::current();
    if (m_hovered || hasFocus()) {
        QColor fill = theme.colors().onSurface;
        // Focus wins over hover: both together give 0.12.
        fill.setAlphaF(hasFocus() ? 0.12 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
    }
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // The origin moves to the centre first, so the glyph turns in place and its rectangle can run
    // from -12 to 12.
    painter.translate(rect().center() + QPointF(0.5, 0.5));
    // Along the reading direction, turning down as it opens.
    painter.rotate((rightToLeft ? -90.0 : 90.0) * m_turn);
    paintIcon(painter, QRectF(-12, -12, 24, 24),
              rightToLeft ? glyph::chevronLeft : glyph::chevronRight, 24,
              theme.colors().onSurfaceVariant);
}

void AiChevronButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()) && event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

void AiChevronButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AiChevronButton::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void AiChevronButton::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

} // namespace tavrik
