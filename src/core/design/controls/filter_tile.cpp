/*
 * The selection is fixed at construction and only read afterwards, so showing another choice takes
 * a new tile; a click is reported by the button base and changes nothing here. The size hint and
 * the painting divide the width in the same way: padding, label, padding, check mark, padding. A
 * change to one has to be made in the other, or labels get elided at their hinted size.
 */
#include "core/design/controls/filter_tile.h"

#include "core/design/theme/color_math.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/plain_text.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {
constexpr int checkSize = 24;
constexpr int padding = 16;
constexpr int minHeight = 48;
} // namespace

FilterTile::FilterTile(const QString &label, bool selected, QWidget *parent)
    : HoverTracking(parent)
    , m_selected(selected)
{
    plainText::setButtonText(this, label);
    setAccessibleName(label);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FilterTile::sizeHint() const
{
    const AppTheme &theme = ThemeHost::current();
    const QFontMetricsF metrics(theme.font(TextRole::bodyLarge));
    // Rounded up, since a fraction cut off here would leave the label short of room.
    const int label =
        static_cast<int>(std::ceil(metrics.horizontalAdvance(plainText::shownText(text()))));
    const int line = static_cast<int>(std::ceil(theme.lineHeight(TextRole::bodyLarge)));
    // A 100 px label gives 16 + 100 + 16 + 24 + 16 = 172 wide. A 24 px line gives 40 and is raised
    // to 48; a 40 px line gives 56.
    return {padding + label + padding + checkSize + padding, std::max(minHeight, line + 16)};
}

QSize FilterTile::minimumSizeHint() const
{
    // Leaves the label no width at all, 3 * 16 + 24 = 72, so a narrow sheet elides it rather than
    // being forced wider.
    return {padding * 3 + checkSize, sizeHint().height()};
}

void FilterTile::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &c = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double layer = isDown() ? 0.10 : (isHovered() || hasFocus()) ? 0.08 : 0.0;
    if (layer > 0)
        painter.fillRect(rect(), color::withOpacity(c.onSurface, layer));

    const QColor colour = m_selected ? c.primary : theme.components().defaultText;
    // The check mark's room is kept free even when unselected, so a label is elided at the same
    // place in both states. At 172 px it gets 172 - 48 - 24 = 100.
    const QRectF label(padding, 0, width() - 3 * padding - checkSize, height());
    // Set before the elision below, which measures with the painter's current font.
    painter.setFont(theme.font(TextRole::bodyLarge));
    painter.setPen(colour);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(plainText::shownText(text()), Qt::ElideRight,
                                                      static_cast<int>(label.width())));
    if (m_selected) {
        const QRectF check(width() - padding - checkSize, (height() - checkSize) / 2.0, checkSize,
                           checkSize);
        paintIcon(painter, check, glyph::checkLegacy, checkSize, c.primary);
    }
}

} // namespace tavrik
