/*
 * Draws a bar in two layers, a full-width track and over it the share that is done. The static
 * paint() takes all it needs as arguments, so paintEvent() and a row that has no widget of its own
 * draw the same bar; the widget adds only its fixed height and the values kept from construction.
 */
#include "features/production/presentation/work_order_progress_bar.h"

#include "core/design/theme/app_theme.h"
#include "core/design/theme/status_colors.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrik {

namespace {

constexpr double radius = 4.0;

} // namespace

WorkOrderProgressBar::WorkOrderProgressBar(double progress, bool late, int height, QWidget *parent)
    : QWidget(parent)
    , m_progress(progress)
    , m_late(late)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WorkOrderProgressBar::paint(QPainter &painter, const QRectF &rect, double progress, bool late)
{
    const AppTheme &theme = ThemeHost::current();
    const StatusColors colours =
        theme.statusColorsExtension().value_or(StatusColors::of(theme.brightness()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(rect, radius, radius);
    painter.fillPath(track, theme.colors().surfaceContainerHighest);
    // Values outside 0 to 1 go to the nearer end: 1.2 fills the whole track, and -0.1 leaves it
    // bare.
    const double share = std::clamp(progress, 0.0, 1.0);
    if (share > 0) {
        // A narrow fill needs the track's outline as its clip: 2 % of a 100-wide bar is 2 wide,
        // too little for 4-unit corners, and would stick out past the rounded end.
        painter.setClipPath(track);
        QPainterPath done;
        done.addRoundedRect(QRectF(rect.topLeft(), QSizeF(rect.width() * share, rect.height())),
                            radius, radius);
        painter.fillPath(done,
                         colours.forIntent(late ? StatusIntent::danger : StatusIntent::success));
    }
    painter.restore();
}

void WorkOrderProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_progress, m_late);
}

} // namespace tavrik
