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
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SwipeActionBackground::setProgress(double progress)
{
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
    const double fill = motion::swipeFillOpacity(m_progress);
    if (fill <= 0.0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(m_color, fill));
    painter.drawRoundedRect(QRectF(rect()), tokens::cardRadius, tokens::cardRadius);
    constexpr int inset = 24;
    const int size = tokens::iconSize;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF iconRect(rtl ? width() - inset - size : inset, (height() - size) / 2.0, size,
                          size);
    paintIcon(painter, iconRect, m_icon, size,
              color::withOpacity(m_color, motion::swipeIconOpacity(m_progress)));
}

} // namespace tavrik
