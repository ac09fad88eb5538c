/*
 * Draws horizontal progress bars with a known range as a track and a done part over it.
 * measuredBar decides for both the painting and the rectangles which bars are taken on; a busy or
 * vertical one gets false or std::nullopt. Both parts are given the full rectangle, and donePart
 * then cuts the contents to the progress.
 */
#include "core/design/theme/progress_bar_style.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace tavrik {

namespace {

constexpr double endRadius = 4;

// A bar that shows how far, not one that only shows that something goes on.
const QStyleOptionProgressBar *measuredBar(const QStyleOption *option)
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    // Refusing an empty range also keeps donePart from dividing by zero.
    if (!bar || bar->maximum <= bar->minimum || !(bar->state & QStyle::State_Horizontal))
        return nullptr;
    return bar;
}

void fillRounded(QPainter *painter, const QRectF &area, const QColor &colour)
{
    // Half the shorter side is the most that a corner can take: a bar 6 px high is rounded by 3, a
    // done part 2 px wide by 1.
    const double radius = std::min(endRadius, std::min(area.width(), area.height()) / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRoundedRect(area, radius, radius);
    painter->restore();
}

// The done part: from the start of the bar in the reading direction (its end when inverted).
QRectF donePart(const QStyleOptionProgressBar &bar)
{
    // Clamped since the progress may lie below the minimum, as in a QProgressBar that has been
    // reset. A range of 0 to 200 at 50 gives 0.25, so 25 of 100 px.
    const double fraction =
        double(std::clamp(bar.progress, bar.minimum, bar.maximum) - bar.minimum) /
        double(bar.maximum - bar.minimum);
    QRectF done(bar.rect);
    done.setWidth(bar.rect.width() * fraction);
    // Right-to-left and inverted cancel each other out when both are set.
    const bool fromRight = (bar.direction == Qt::RightToLeft) != bar.invertedAppearance;
    if (fromRight)
        done.moveRight(QRectF(bar.rect).right());
    return done;
}

} // namespace

bool ProgressBarStyle::drawControl(const QStyle &, QStyle::ControlElement element,
                                   const QStyleOption *option, QPainter *painter,
                                   const QWidget *) const
{
    const QStyleOptionProgressBar *bar = measuredBar(option);
    if (!bar)
        return false;
    const ColorScheme &colors = ThemeHost::current().colors();
    if (element == QStyle::CE_ProgressBarGroove) {
        fillRounded(painter, QRectF(bar->rect), colors.surfaceContainerHighest);
        return true;
    }
    if (element == QStyle::CE_ProgressBarContents) {
        const QRectF done = donePart(*bar);
        // An empty done part draws nothing but still counts as handled.
        if (done.width() > 0)
            fillRounded(painter, done, colors.primary);
        return true;
    }
    return false;
}

std::optional<QRect> ProgressBarStyle::subElementRect(const QStyle &, QStyle::SubElement element,
                                                      const QStyleOption *option,
                                                      const QWidget *) const
{
    // The done part runs along the whole track, not inside a frame.
    if ((element == QStyle::SE_ProgressBarGroove || element == QStyle::SE_ProgressBarContents) &&
        measuredBar(option))
        return option->rect;
    return std::nullopt;
}

} // namespace tavrik
