/*
 * Draws the round indicator of a radio button and gives the sizes that leave room for it. Drawing
 * fills whatever rectangle the option carries, while the size and the metrics share the constants
 * below, so the button's size hint and the places given to circle and label agree only as long as
 * they change together.
 */
#include "core/design/theme/radio_button_style.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>
#include <QStyleOption>

namespace tavrik {

namespace {

constexpr int indicatorSize = 20;
constexpr int ringWidth = 2;
constexpr int labelSpacing = 12;
// The ring of a 20 px box is 2 px thick, so its inner edge has radius 8; a dot of 5.9 leaves about
// 2 px clear between them.
constexpr double dotRadius = 5.9;

} // namespace

bool RadioButtonStyle::drawPrimitive(const QStyle &, QStyle::PrimitiveElement element,
                                     const QStyleOption *option, QPainter *painter,
                                     const QWidget *) const
{
    if (element != QStyle::PE_IndicatorRadioButton)
        return false;
    const ColorScheme &colors = ThemeHost::current().colors();
    const bool on = option->state & QStyle::State_On;
    QColor ring = on ? colors.primary : colors.onSurfaceVariant;
    // Checked after the on state, so a disabled button has the faded ring whether chosen or not.
    if (!(option->state & QStyle::State_Enabled))
        ring = color::withOpacity(colors.onSurface, 0.38);
    const QRectF box = QRectF(option->rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(ring, ringWidth));
    // A pen is centred on its path, half of it falling outside. Moving the ellipse in by 1 px
    // keeps the 2 px ring within the box instead of being clipped at its edges.
    const double inset = ringWidth / 2.0;
    painter->drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.primary);
        painter->drawEllipse(box.center(), dotRadius, dotRadius);
    }
    painter->restore();
    return true;
}

std::optional<QSize> RadioButtonStyle::sizeFromContents(const QStyle &, QStyle::ContentsType type,
                                                        const QStyleOption *,
                                                        const QSize &contentsSize,
                                                        const QWidget *) const
{
    if (type != QStyle::CT_RadioButton)
        return std::nullopt;
    // The circle and the gap beside the label; no room around them.
    return QSize(contentsSize.width() + indicatorSize + labelSpacing,
                 std::max(contentsSize.height(), indicatorSize));
}

std::optional<int> RadioButtonStyle::pixelMetric(const QStyle &, QStyle::PixelMetric metric,
                                                 const QStyleOption *, const QWidget *) const
{
    switch (metric) {
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
        return indicatorSize;
    case QStyle::PM_RadioButtonLabelSpacing:
        return labelSpacing;
    default:
        return std::nullopt;
    }
}

} // namespace tavrik
