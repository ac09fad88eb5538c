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
constexpr int actionChipHeight = 32;
constexpr int actionChipIconSize = 16;
constexpr int actionChipPadding = 8;
constexpr int actionChipIconGap = 6;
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
        actionChipHeight, static_cast<int>(std::ceil(theme.lineHeight(TextRole::labelLarge))) + 8);
    return {actionChipPadding + actionChipIconSize + actionChipIconGap + textWidth +
                actionChipPadding + 2,
            height};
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

    const QRectF iconBox(actionChipPadding, (height() - actionChipIconSize) / 2.0,
                         actionChipIconSize, actionChipIconSize);
    paintIcon(painter, iconBox, m_icon, actionChipIconSize, c.onSurfaceVariant);
    painter.setFont(theme.font(TextRole::labelLarge));
    painter.setPen(theme.components().defaultText);
    const QRectF label(iconBox.right() + actionChipIconGap, 0,
                       width() - iconBox.right() - actionChipIconGap - actionChipPadding, height());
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
