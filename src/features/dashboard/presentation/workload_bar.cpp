/*
 * Turns two counts into a share and draws it as a thin bar with a line of text below. setCounts
 * decides whether the widget is visible and starts the growth; the animation then writes m_shown
 * on each step, and paintEvent draws from m_shown and m_line alone. m_share holds the goal,
 * m_shown the place reached on the way to it.
 */
#include "features/dashboard/presentation/workload_bar.h"

#include "core/design/motion/motion_settings.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/theme_host.h"
#include "features/dashboard/domain/workload_share.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <chrono>
#include <cmath>

namespace tavrik {

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds growDuration = 420ms;
constexpr double barHeight = 2.0;
constexpr int lineGap = 6;

QFont lineFont()
{
    return ThemeHost::current().font(TextRole::labelMedium);
}

} // namespace

WorkloadBar::WorkloadBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workloadBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_grow.setEasingCurve(QEasingCurve::OutCubic);
    m_grow.setStartValue(0.0);
    connect(&m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toDouble();
        update();
    });
    // With no counts yet there is nothing to draw; setCounts shows the widget once there is a
    // share.
    hide();
}

void WorkloadBar::setCounts(std::optional<qint64> openTasks, std::optional<qint64> overdueTasks,
                            const QString &line)
{
    const std::optional<double> share = workloadShareOf(openTasks, overdueTasks);
    m_line = line;
    setAccessibleName(share ? line : QString());
    setVisible(share.has_value());
    updateGeometry();
    // The same share with another text only needs a repaint: 1 of 4 and 2 of 8 are both 0.25, so
    // the bar keeps its place, or goes on growing if it is still on the way.
    if (share == m_share) {
        update();
        return;
    }
    m_share = share;
    // Stopped before m_shown is set below, or a step of the old growth could overwrite it.
    m_grow.stop();
    const auto duration = motionOf(growDuration);
    // With no share or no motion the bar takes its final width at once.
    if (!share || duration.count() == 0) {
        m_shown = share.value_or(0.0);
        update();
        return;
    }
    m_shown = 0.0;
    m_grow.setDuration(static_cast<int>(duration.count()));
    m_grow.setEndValue(*share);
    m_grow.start();
}

QSize WorkloadBar::sizeHint() const
{
    return {200, heightForWidth(200)};
}

QSize WorkloadBar::minimumSizeHint() const
{
    return {0, heightForWidth(200)};
}

// The width plays no part, since a long line is elided and never wrapped. The sum is rounded up so
// the text is not cut: a line height of 16.5 gives 2 + 6 + 16.5 = 24.5, so 25.
int WorkloadBar::heightForWidth(int) const
{
    const double line = ThemeHost::current().lineHeight(TextRole::labelMedium);
    return static_cast<int>(std::ceil(barHeight + lineGap + line));
}

void WorkloadBar::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const QColor danger = theme.statusColors().danger;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, 0, width(), barHeight);
    painter.setBrush(color::withOpacity(danger, 0.12));
    painter.drawRoundedRect(track, barHeight / 2, barHeight / 2);
    if (m_shown > 0.0) {
        QRectF filled = track;
        // A share of 0.25 on a width of 200 fills 50 px, which right-to-left layouts move to the
        // right end, from 150 to 200.
        filled.setWidth(track.width() * m_shown);
        if (layoutDirection() == Qt::RightToLeft)
            filled.moveRight(track.right());
        painter.setBrush(danger);
        painter.drawRoundedRect(filled, barHeight / 2, barHeight / 2);
    }
    painter.setFont(lineFont());
    painter.setPen(theme.colors().onSurfaceVariant);
    const QRectF text(0, barHeight + lineGap, width(), height() - barHeight - lineGap);
    const QString elided =
        QFontMetricsF(lineFont()).elidedText(m_line, Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignLeading | Qt::AlignTop, elided);
}

void WorkloadBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
}

} // namespace tavrik
