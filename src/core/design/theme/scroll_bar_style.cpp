/*
 * Lays out and paints scroll bars from one piece of geometry. The slider's rectangle is worked out
 * from the option's range, page and position; painting, hit testing and the page areas all start
 * from it, so what is seen and what reacts to the mouse stay together. The metrics repeat the same
 * minimum length for callers that ask for it.
 */
#include "core/design/theme/scroll_bar_style.h"

#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace tavrik {

namespace {

constexpr int barExtent = 10;
// The handle is drawn this far inside the slider's room, on every side.
constexpr int handleMargin = 2;
// Half of the 6 px that the margins leave of the bar's 10, so the handle's ends are half circles.
constexpr int handleRadius = 3;
constexpr int handleMinimumLength = 32;

int lengthAlong(const QStyleOptionSlider &bar, const QRect &rect)
{
    return bar.orientation == Qt::Horizontal ? rect.width() : rect.height();
}

// The slider's room along the whole groove: its length in proportion to the page shown, never
// below the handle's minimum, and its offset in proportion to the value.
QRect sliderRect(const QStyleOptionSlider &bar)
{
    const QRect groove = bar.rect;
    const int room = lengthAlong(bar, groove);
    int length = room;
    if (bar.maximum != bar.minimum) {
        // Widened before subtracting, since a range from a large negative minimum to a large
        // maximum does not fit an int.
        const qint64 range = qint64(bar.maximum) - bar.minimum;
        // With 200 px of room, a range of 0 to 300 and a page of 100, the slider is 100 * 200 /
        // 400 = 50 px long. A range of 0 to 1900 would give 10 px, which the minimum of 32 + 2 * 2
        // = 36 replaces.
        length = int(qint64(bar.pageStep) * room / (range + bar.pageStep));
        const int minimum = handleMinimumLength + 2 * handleMargin;
        if (length < minimum || range > INT_MAX / 2)
            length = minimum;
        // Must come after the minimum: a groove of 20 px gets a slider of 20, not one of 36 that
        // runs past its end.
        length = std::min(length, room);
    }
    // Only the room the slider leaves free is shared out: 50 px in 200 leave 150, so position 150
    // of 0 to 300 starts at 75. When minimum equals maximum the slider fills the groove and the
    // offset is 0. The slider position, unlike the value, follows a drag even with tracking off.
    const int offset = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                       room - length, bar.upsideDown);
    const QRect slider = bar.orientation == Qt::Horizontal
                             ? QRect(groove.left() + offset, groove.top(), length, groove.height())
                             : QRect(groove.left(), groove.top() + offset, groove.width(), length);
    return QStyle::visualRect(bar.direction, groove, slider);
}

// The groove before and after the slider, where a click pages.
QRect pageRect(const QStyleOptionSlider &bar, QStyle::SubControl page)
{
    const QRect groove = bar.rect;
    // Mirroring twice gives the first rectangle back, so this undoes the right-to-left flip made
    // in sliderRect. The pages are then cut in left-to-right terms and flipped once at the end.
    const QRect slider = QStyle::visualRect(bar.direction, groove, sliderRect(bar));
    QRect rect = groove;
    const bool before = page == QStyle::SC_ScrollBarSubPage;
    if (bar.orientation == Qt::Horizontal) {
        // QRect's right and bottom are the last pixel inside. A slider from 75 to 124 in a groove
        // of 0 to 199 leaves 0 to 74 before it and 125 to 199 after; a slider at the start leaves
        // an empty page before it.
        if (before)
            rect.setRight(slider.left() - 1);
        else
            rect.setLeft(slider.right() + 1);
    } else {
        if (before)
            rect.setBottom(slider.top() - 1);
        else
            rect.setTop(slider.bottom() + 1);
    }
    return QStyle::visualRect(bar.direction, groove, rect);
}

} // namespace

bool ScrollBarStyle::drawComplexControl(const QStyle &, QStyle::ComplexControl control,
                                        const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != QStyle::CC_ScrollBar || !bar)
        return false;
    // The groove and the pages are clear: only the handle shows.
    if (!(bar->subControls & QStyle::SC_ScrollBarSlider))
        return true;
    const ColorScheme &colors = ThemeHost::current().colors();
    // The pointer must be over the handle itself; resting on the groove does not change the
    // colour.
    const bool hovered = (bar->state & QStyle::State_MouseOver) &&
                         (bar->activeSubControls & QStyle::SC_ScrollBarSlider);
    const QRectF handle =
        QRectF(sliderRect(*bar)).adjusted(handleMargin, handleMargin, -handleMargin, -handleMargin);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(hovered ? colors.outline : colors.outlineVariant);
    painter->drawRoundedRect(handle, handleRadius, handleRadius);
    painter->restore();
    return true;
}

std::optional<QRect> ScrollBarStyle::subControlRect(const QStyle &, QStyle::ComplexControl control,
                                                    const QStyleOptionComplex *option,
                                                    QStyle::SubControl subControl,
                                                    const QWidget *) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != QStyle::CC_ScrollBar || !bar)
        return std::nullopt;
    switch (subControl) {
    case QStyle::SC_ScrollBarGroove:
        return bar->rect;
    case QStyle::SC_ScrollBarSlider:
        return sliderRect(*bar);
    case QStyle::SC_ScrollBarSubPage:
    case QStyle::SC_ScrollBarAddPage:
        return pageRect(*bar, subControl);
    default:
        // No arrow buttons, no first/last buttons.
        return QRect();
    }
}

std::optional<int> ScrollBarStyle::pixelMetric(const QStyle &, QStyle::PixelMetric metric,
                                               const QStyleOption *, const QWidget *) const
{
    switch (metric) {
    case QStyle::PM_ScrollBarExtent:
        return barExtent;
    case QStyle::PM_ScrollBarSliderMin:
        // The slider's length, margins included, and the same 36 px as in sliderRect; the handle
        // drawn in it is 32 px long.
        return handleMinimumLength + 2 * handleMargin;
    default:
        return std::nullopt;
    }
}

} // namespace tavrik
