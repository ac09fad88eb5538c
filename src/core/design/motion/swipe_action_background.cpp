/*
 * Draws the box and icon revealed behind a swiped card. The widget only keeps the icon, colour and
 * progress; its paint event hands them to the static paint(), which holds no state, so a painted
 * list row gets the same result from the same code.
 */
#include "core/design/motion/swipe_action_background.h"

#include "core/design/motion/motion_formulas.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/icon_painter.h"

#include <QPainter>

namespace tavrik {

SwipeActionBackground::SwipeActionBackground(char32_t icon, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(color)
{
    // Mouse events pass through to what lies around it, so the drag is not interrupted here.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SwipeActionBackground::setProgress(double progress)
{
    // Adding 1 makes the relative comparison usable at progress 0.
    if (qFuzzyCompare(progress + 1.0, m_progress + 1.0))
        return;
    m_progress = progress;
    update();
}

void SwipeActionBackground::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void SwipeActionBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_icon, m_color, m_progress, layoutDirection());
}

void SwipeActionBackground::paint(QPainter &painter, const QRectF &box, char32_t icon,
                                  const QColor &color, double progress,
                                  Qt::LayoutDirection direction)
{
    // At zero fill nothing is drawn, the icon included.
    const double fill = motion::swipeFillOpacity(progress);
    if (fill <= 0.0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(color, fill));
    painter.drawRoundedRect(box, tokens::cardRadius, tokens::cardRadius);
    constexpr int inset = 24;
    const int size = tokens::iconSize;
    const bool rtl = direction == Qt::RightToLeft;
    // The start edge is the right one in a right-to-left layout. In a box from 0 to 300 with a 20
    // px icon, it starts at 24, or at 300 - 24 - 20 = 256 when mirrored.
    const QRectF iconRect(rtl ? box.right() - inset - size : box.left() + inset,
                          box.top() + (box.height() - size) / 2.0, size, size);
    paintIcon(painter, iconRect, icon, size,
              color::withOpacity(color, motion::swipeIconOpacity(progress)));
    painter.restore();
}

} // namespace tavrik
