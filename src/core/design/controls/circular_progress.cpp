/*
 * A looping animation supplies the angle: each new value asks for a repaint, and painting reads
 * the value back. Showing the widget and a change of the reduced-motion setting both go through
 * followSettings, which starts or stops the animation; hiding stops it directly.
 */
#include "core/design/controls/circular_progress.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

CircularProgress::CircularProgress(int size, double strokeWidth, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_strokeWidth(strokeWidth)
{
    setFixedSize(size, size);
    m_spin.setStartValue(0.0);
    m_spin.setEndValue(360.0);
    m_spin.setDuration(static_cast<int>(cycle.count()));
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&MotionSettings::instance(), &MotionSettings::reducedMotionChanged, this,
            &CircularProgress::followSettings);
}

void CircularProgress::setColor(ThemeColor color)
{
    m_color = std::move(color);
    update();
}

void CircularProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followSettings();
}

void CircularProgress::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_spin.stop();
}

void CircularProgress::followSettings()
{
    if (motionOf(cycle).count() == 0) {
        m_spin.stop();
        // Stopping sends no further value, so the repaint that brings the ring to its resting
        // position is asked for here.
        update();
    } else if (isVisible() && !isSpinning()) {
        m_spin.start();
    }
}

void CircularProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme &theme = ThemeHost::current();
    QPen pen(m_color ? m_color(theme) : theme.colors().primary, m_strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The pen straddles its path: a 4 px stroke is inset by 2 so that the widget's edge does not
    // cut it.
    const double inset = m_strokeWidth / 2.0;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // A stopped animation keeps its last angle, so rest is set to 0, an arc from twelve o'clock; a
    // turn of 90 starts it at three, hence clockwise.
    const double turn = isSpinning() ? m_spin.currentValue().toDouble() : 0.0;
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock.
    painter.drawArc(ring, static_cast<int>((90.0 - turn) * 16), -270 * 16);
}

} // namespace tavrik
