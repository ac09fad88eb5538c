/*
 * Draws an endless progress bar: a looping animation writes a phase from 0 to 1, and painting
 * derives the segment's position from that phase alone. Showing the widget and changing the
 * reduced motion setting both go through follow(), which decides whether the loop runs; hiding
 * stops it directly, so a hidden bar asks for no repaints.
 */
#include "features/auth/presentation/slow_start_indicator.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrik {

namespace {
using namespace std::chrono_literals;
constexpr auto cycle = 1400ms;
constexpr double segmentShare = 0.4; // of the track's width
} // namespace

SlowStartIndicator::SlowStartIndicator(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedSize(sizeHint());
    m_cycle.setStartValue(0.0);
    m_cycle.setEndValue(1.0);
    m_cycle.setLoopCount(-1);
    m_cycle.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_cycle, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toDouble();
        update();
    });
    connect(&MotionSettings::instance(), &MotionSettings::reducedMotionChanged, this,
            &SlowStartIndicator::follow);
}

void SlowStartIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The widget already counts as visible here, so follow() passes its isVisible() test and can
    // start the loop.
    follow();
}

void SlowStartIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_cycle.stop();
}

void SlowStartIndicator::follow()
{
    const auto duration = motionOf(cycle);
    if (duration.count() == 0 || !isVisible()) {
        m_cycle.stop();
        // Phase 0.5 centres the segment: on a track 48 wide it is 19.2 wide and starts at -19.2 +
        // 67.2 × 0.5 = 14.4, leaving 14.4 on either side.
        m_phase = 0.5;
        update();
        return;
    }
    // A loop already running is left alone and keeps its duration and position.
    if (m_cycle.state() != QAbstractAnimation::Running) {
        m_cycle.setDuration(static_cast<int>(duration.count()));
        m_cycle.start();
    }
}

void SlowStartIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    const double radius = std::min(4.0, track.height() / 2);
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    // Without the clip the segment would square off the track's rounded ends while it is partly
    // past an edge.
    painter.setClipPath(clip);
    painter.fillRect(track, color::withOpacity(m_color, 0.12));
    // The segment enters at the left edge and leaves at the right one.
    const double segment = track.width() * segmentShare;
    const double left = -segment + (track.width() + segment) * m_phase;
    QPainterPath bar;
    bar.addRoundedRect(QRectF(left, 0, segment, track.height()), radius, radius);
    painter.fillPath(bar, m_color);
}

} // namespace tavrik
