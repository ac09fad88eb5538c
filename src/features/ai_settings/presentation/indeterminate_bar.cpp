/*
 * Paints a segment that slides along a track, driven by an endlessly looping animation from 0 to
 * 1. Each step only asks for a repaint, and paintEvent() turns the current value into a position.
 * Showing, hiding and a change of the reduced-motion setting start or stop the animation, so a
 * hidden bar causes no repaints.
 */
#include "features/ai_settings/presentation/indeterminate_bar.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

IndeterminateBar::IndeterminateBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slide.setStartValue(0.0);
    m_slide.setEndValue(1.0);
    m_slide.setDuration(static_cast<int>(cycle.count()));
    m_slide.setLoopCount(-1);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&MotionSettings::instance(), &MotionSettings::reducedMotionChanged, this,
            &IndeterminateBar::followSettings);
}

void IndeterminateBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followSettings();
}

void IndeterminateBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_slide.stop();
}

void IndeterminateBar::followSettings()
{
    // A cycle of zero length means reduced motion. The explicit update() draws the segment at
    // rest, as no further step will ask for it.
    if (motionOf(cycle).count() == 0) {
        m_slide.stop();
        update();
    } else if (isVisible() && !isSliding()) {
        m_slide.start();
    }
}

void IndeterminateBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor primary = ThemeHost::current().colors().primary;
    const double radius = height() / 2.0;
    painter.setBrush(color::withOpacity(primary, 0.24));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    // A segment of 40 % of the width entering at the left and leaving at the right.
    const double segment = width() * 0.4;
    const double position = isSliding() ? m_slide.currentValue().toDouble() : 0.5;
    // At a width of 100 the segment is 40 wide: position 0 gives -40, 1 gives 100, and the resting
    // 0.5 gives 30, exactly centred.
    const double left = -segment + position * (width() + segment);
    painter.setClipRect(rect());
    painter.setBrush(primary);
    painter.drawRoundedRect(QRectF(left, 0, segment, height()), radius, radius);
}

} // namespace tavrik
