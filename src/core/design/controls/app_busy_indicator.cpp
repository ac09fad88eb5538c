/*
 * Animates three dots with one endless animation running from 0 to 1, from which each dot's
 * opacity is computed at paint time. Showing the widget and changes of the motion setting both
 * lead to followSettings, which decides whether the cycle runs; hiding stops it.
 */
#include "core/design/controls/app_busy_indicator.h"

#include "core/design/motion/motion_formulas.h"
#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"

#include <QPainter>

namespace tavrik {

namespace {
constexpr double dotDiameter = 4.0;
constexpr double dotGap = 4.0;
} // namespace

AppBusyIndicator::AppBusyIndicator(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_cycle.setStartValue(0.0);
    m_cycle.setEndValue(1.0);
    m_cycle.setDuration(static_cast<int>(tokens::busyCycle.count()));
    // A loop count of -1 repeats until stop() is called, so hideEvent has to end it or it would
    // keep ticking unseen.
    m_cycle.setLoopCount(-1);
    connect(&m_cycle, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&MotionSettings::instance(), &MotionSettings::reducedMotionChanged, this,
            &AppBusyIndicator::followSettings);
}

// A stopped cycle may rest at some middle value, so the animation's value counts only while it
// runs.
double AppBusyIndicator::dotOpacity(int dot) const
{
    return isCycling() ? motion::busyDotOpacity(m_cycle.currentValue().toDouble(), dot) : 1.0;
}

void AppBusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followSettings();
}

void AppBusyIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_cycle.stop();
}

// A probe duration that comes back as zero means motion is reduced. The visibility test keeps a
// settings change from starting the cycle in a hidden indicator; the next show calls this again.
void AppBusyIndicator::followSettings()
{
    if (motionOf(tokens::busyMotionProbe).count() == 0) {
        m_cycle.stop();
        update();
    } else if (isVisible() && !isCycling()) {
        m_cycle.start();
    }
}

void AppBusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor colour = palette().color(foregroundRole());
    // The row is 3 × 4 + 2 × 4 = 20 px wide, so in a widget of 24 px it starts at 2.
    const double rowWidth = 3 * dotDiameter + 2 * dotGap;
    const double left = (width() - rowWidth) / 2.0;
    const double top = (height() - dotDiameter) / 2.0;
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(color::withOpacity(colour, dotOpacity(i)));
        painter.drawEllipse(
            QRectF(left + i * (dotDiameter + dotGap), top, dotDiameter, dotDiameter));
    }
}

} // namespace tavrik
