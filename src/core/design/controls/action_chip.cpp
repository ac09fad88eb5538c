#include "core/design/controls/action_chip.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {
constexpr int chipHeight = 32;
constexpr int chipIconSize = 16;
constexpr int padding = 8;
constexpr int iconGap = 6;
} // namespace

ActionChip::ActionChip(char32_t icon, const QString &label, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    plainText::setButtonText(this, label);
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ActionChip::sizeHint() const
{
    const AppTheme &theme = ThemeHost::current();
    const QFontMetricsF metrics(theme.font(TextRole::labelLarge));
    const int textWidth =
        static_cast<int>(std::ceil(metrics.horizontalAdvance(plainText::shownText(text()))));
    const int height = std::max(
        chipHeight, static_cast<int>(std::ceil(theme.lineHeight(TextRole::labelLarge))) + 8);
    return {padding + chipIconSize + iconGap + textWidth + padding + 2, height};
}

void ActionChip::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &c = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double r = tokens::controlRadius;
    const double layer = isDown() ? 0.10 : m_hovered ? 0.08 : 0.0;
    painter.setBrush(layer > 0 ? color::withOpacity(c.onSurface, layer) : QColor(Qt::transparent));
    painter.setPen(QPen(c.outlineVariant, 1));
    painter.drawRoundedRect(box, r, r);

    const QRectF iconBox(padding, (height() - chipIconSize) / 2.0, chipIconSize, chipIconSize);
    paintIcon(painter, iconBox, m_icon, chipIconSize, c.onSurfaceVariant);
    painter.setFont(theme.font(TextRole::labelLarge));
    painter.setPen(theme.components().defaultText);
    const QRectF label(iconBox.right() + iconGap, 0, width() - iconBox.right() - iconGap - padding,
                       height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(plainText::shownText(text()), Qt::ElideRight,
                                                      static_cast<int>(label.width())));
}

void ActionChip::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ActionChip::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace tavrik
