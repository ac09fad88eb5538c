#include "core/design/lists/list_skeleton.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/surface_colors.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QPaintEvent>

#include <chrono>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

constexpr int margin = 16;
constexpr int gap = 12;
constexpr int halfCycleMs = 1200;
// The pulse follows reduced motion as every 300 ms animation does.
constexpr auto motionProbe = 300ms;

} // namespace

ListSkeleton::ListSkeleton(int rows, int rowHeight, QWidget *parent)
    : QWidget(parent)
    , m_rows(rows)
    , m_rowHeight(rowHeight)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // Forward and back again, repeatedly.
    m_animation.setDuration(2 * halfCycleMs);
    m_animation.setKeyValueAt(0.0, 0.0);
    m_animation.setKeyValueAt(0.5, 1.0);
    m_animation.setKeyValueAt(1.0, 0.0);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setPulse(v.toDouble()); });
    connect(&MotionSettings::instance(), &MotionSettings::reducedMotionChanged, this,
            &ListSkeleton::followSettings);
}

QSize ListSkeleton::sizeHint() const
{
    const int rows = std::max(m_rows, 0);
    return {2 * margin + 200, 2 * margin + rows * m_rowHeight + std::max(rows - 1, 0) * gap};
}

void ListSkeleton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followSettings();
}

void ListSkeleton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (isPulsing())
        m_animation.pause();
}

QRect ListSkeleton::rowRect(int row) const
{
    return {margin, margin + row * (m_rowHeight + gap), width() - 2 * margin, m_rowHeight};
}

QRegion ListSkeleton::rowsRegion() const
{
    QRegion rows;
    for (int i = 0; i < m_rows && rowRect(i).top() < height(); ++i)
        rows += rowRect(i) & rect();
    return rows;
}

QRgb ListSkeleton::shownRowColour() const
{
    return color::over(surfaceColorBehind(this),
                       ThemeHost::current().colors().surfaceContainerHighest, rowOpacity())
        .rgb();
}

// Only the rows change colour: the margins and gaps between them, and whatever lies behind them,
// are not painted again on every frame, nor rows that cannot be seen. And only a step of the
// colour they show is painted: the pulse moves a colour close to the surface by a few levels a
// second, so most frames of the animation would paint the very pixels already there.
void ListSkeleton::setPulse(double pulse)
{
    m_pulse = pulse;
    const QRgb shown = shownRowColour();
    if (shown == m_paintedColour)
        return;
    m_paintedColour = shown;
    const QRegion changed = rowsRegion() & visibleRegion();
    if (!changed.isEmpty())
        update(changed);
}

void ListSkeleton::followSettings()
{
    if (motionOf(motionProbe).count() == 0) {
        m_animation.stop();
        update();
    } else if (isVisible() && m_animation.state() == QAbstractAnimation::Paused) {
        m_animation.resume();
    } else if (isVisible() && !isPulsing()) {
        m_animation.start();
    }
}

void ListSkeleton::paintEvent(QPaintEvent *event)
{
    m_paintedColour = shownRowColour();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        color::withOpacity(ThemeHost::current().colors().surfaceContainerHighest, rowOpacity()));
    const double r = tokens::cardRadius;
    for (int i = 0; i < m_rows; ++i) {
        const QRect row = rowRect(i);
        if (event->region().intersects(row))
            painter.drawRoundedRect(QRectF(row), r, r);
    }
}

} // namespace tavrik
