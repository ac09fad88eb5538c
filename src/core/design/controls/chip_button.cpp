/*
 * Gives chip-shaped buttons their common measuring and painting. labelWidth and chipSize work out
 * the room a chip needs, and paintShape and paintLabel draw its box and text. Measuring and
 * drawing use the same font role and the same shown form of the text, and must go on doing so for
 * the label to fit.
 */
#include "core/design/controls/chip_button.h"

#include "core/design/theme/design_tokens.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {
constexpr int chipMinimumHeight = 32;
} // namespace

ChipButton::ChipButton(QWidget *parent)
    : HoverTracking(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int ChipButton::labelWidth() const
{
    const QFontMetricsF metrics(ThemeHost::current().font(TextRole::labelLarge));
    // Rounded up, 61.2 to 62, so that the label is not elided for a fraction of a pixel.
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(plainText::shownText(text()))));
}

QSize ChipButton::chipSize(int besideLabel) const
{
    const int lineHeight =
        static_cast<int>(std::ceil(ThemeHost::current().lineHeight(TextRole::labelLarge)));
    // A line height of 20 gives 28 and so the minimum of 32; one of 30 gives 38.
    return {besideLabel + labelWidth(), std::max(chipMinimumHeight, lineHeight + 8)};
}

void ChipButton::paintShape(QPainter &painter, const QBrush &fill, const QPen &edge) const
{
    // Half a pixel in, an edge one pixel wide falls on whole pixels and stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(fill);
    painter.setPen(edge);
    painter.drawRoundedRect(box, tokens::controlRadius, tokens::controlRadius);
}

void ChipButton::paintLabel(QPainter &painter, const QRectF &box, const QColor &color) const
{
    painter.setFont(ThemeHost::current().font(TextRole::labelLarge));
    painter.setPen(color);
    // The font must be set before this, as the painter's metrics decide where the text is cut.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(plainText::shownText(text()), Qt::ElideRight,
                                                      static_cast<int>(box.width())));
}

} // namespace tavrik
