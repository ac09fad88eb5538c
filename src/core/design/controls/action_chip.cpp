/*
 * Draws a chip with an icon and a label on top of the shared chip button. The size hint and the
 * painting use the same padding, icon and gap constants, so a change to one of them moves both
 * together.
 */
#include "core/design/controls/action_chip.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

namespace tavrik {

namespace {
constexpr int actionChipIconSize = 16;
constexpr int actionChipPadding = 8;
constexpr int actionChipIconGap = 6;
} // namespace

ActionChip::ActionChip(char32_t icon, const QString &label, QWidget *parent)
    : ChipButton(parent)
    , m_icon(icon)
{
    plainText::setButtonText(this, label);
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
}

QSize ActionChip::sizeHint() const
{
    // The width needed besides the label: 8 + 16 + 6 + 8 + 2 = 40 px.
    return chipSize(actionChipPadding + actionChipIconSize + actionChipIconGap + actionChipPadding +
                    2);
}

void ActionChip::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &c = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressed is tested first because a pressed chip is usually hovered as well, and the stronger
    // tint should win.
    const double layer = isDown() ? 0.10 : isHovered() ? 0.08 : 0.0;
    paintShape(painter,
               layer > 0 ? color::withOpacity(c.onSurface, layer) : QColor(Qt::transparent),
               QPen(c.outlineVariant, 1));

    const QRectF iconBox(actionChipPadding, (height() - actionChipIconSize) / 2.0,
                         actionChipIconSize, actionChipIconSize);
    paintIcon(painter, iconBox, m_icon, actionChipIconSize, c.onSurfaceVariant);
    // The label starts at 8 + 16 + 6 = 30 and stops 8 px before the right edge, which leaves 62 px
    // in a chip 100 px wide.
    const QRectF label(iconBox.right() + actionChipIconGap, 0,
                       width() - iconBox.right() - actionChipIconGap - actionChipPadding, height());
    paintLabel(painter, label, theme.components().defaultText);
}

} // namespace tavrik
