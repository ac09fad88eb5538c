/*
 * Label, icon and checked state are set from outside, and painting derives the whole look from
 * them and the theme. The size hint counts the label but neither the icon nor the state, so
 * turning the chip on needs a repaint and no new layout. Painting goes from back to front: shape,
 * hover or press layer, glyph, label.
 */
#include "core/design/controls/filter_chip.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QEvent>
#include <QPainter>

namespace tavrik {

namespace {
constexpr int filterChipIconSize = 18;
constexpr int filterChipPadding = 12;
constexpr int filterChipIconPadding = 8;
constexpr int filterChipIconGap = 6;
} // namespace

FilterChip::FilterChip(const QString &label, std::optional<char32_t> icon, QWidget *parent)
    : ChipButton(parent)
    , m_icon(icon)
{
    // Needed for the owner's setChecked to have an effect: Qt ignores it on a button that is not
    // checkable.
    setCheckable(true);
    setLabel(label);
    setFocusPolicy(Qt::StrongFocus);
}

void FilterChip::setLabel(const QString &label)
{
    // A row sets the label again each time it is described; an unchanged one costs no layout or
    // repaint.
    if (plainText::buttonText(label) == text())
        return;
    plainText::setButtonText(this, label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void FilterChip::setIcon(std::optional<char32_t> icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    updateGeometry();
    update();
}

// Adds 8 + 18 + 6 + 12 + 2 = 46 px to the label: one 60 px wide asks for 106.
QSize FilterChip::sizeHint() const
{
    // The check mark of a chip without icon takes the icon's place while it is on; the chip
    // keeps the width of its "on" look so that the row does not shift when it is chosen.
    return chipSize(filterChipIconPadding + filterChipIconSize + filterChipIconGap +
                    filterChipPadding + 2);
}

void FilterChip::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &c = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    // Pressed wins over hovered, so the two layers never add up.
    const double layer = isDown() ? 0.12 : isHovered() ? 0.08 : 0.0;
    const QColor content = on ? c.onSecondaryContainer : c.onSurfaceVariant;
    paintShape(painter, on ? c.secondaryContainer : QColor(Qt::transparent),
               on ? QPen(Qt::NoPen) : QPen(c.outline, 1));
    if (layer > 0)
        paintShape(painter, color::withOpacity(content, layer), Qt::NoPen);

    const std::optional<char32_t> glyph = on ? std::optional(glyph::check) : m_icon;
    double textLeft = filterChipPadding;
    if (glyph || m_icon || on) {
        const QRectF iconBox(filterChipIconPadding, (height() - filterChipIconSize) / 2.0,
                             filterChipIconSize, filterChipIconSize);
        if (glyph)
            paintIcon(painter, iconBox, *glyph, filterChipIconSize, content);
        // With a glyph the label starts at 8 + 18 + 6 = 32.
        textLeft = iconBox.right() + filterChipIconGap;
    }
    if (!glyph) {
        // An unselected chip without icon centres its label in the room the check mark leaves.
        textLeft = (width() - labelWidth()) / 2.0;
    }
    // Only half the padding is kept free on the right: at 106 px, a label starting at 32 gets 68
    // px for its 60, so it is not elided at the hinted size.
    const QRectF label(textLeft, 0, width() - textLeft - filterChipPadding / 2.0, height());
    paintLabel(painter, label, on ? c.onSecondaryContainer : theme.components().defaultText);
}

void FilterChip::changeEvent(QEvent *event)
{
    // Both can change the label's measured width, so the surrounding layout has to ask for the
    // size again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    ChipButton::changeEvent(event);
}

} // namespace tavrik
