#include "core/design/controls/chip_button.h"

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
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(plainText::shownText(text()))));
}

int ChipButton::chipHeight()
{
    const AppTheme &theme = ThemeHost::current();
    return std::max(chipMinimumHeight,
                    static_cast<int>(std::ceil(theme.lineHeight(TextRole::labelLarge))) + 8);
}

void ChipButton::paintLabel(QPainter &painter, const QRectF &box, const QColor &color) const
{
    painter.setFont(ThemeHost::current().font(TextRole::labelLarge));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(plainText::shownText(text()), Qt::ElideRight,
                                                      static_cast<int>(box.width())));
}

} // namespace tavrik
