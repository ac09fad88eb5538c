/*
 * Measures, paints and describes the rows of the memory list without a widget for each.
 * layOutFact() computes the geometry of a fact card, and height(), parts(), paintFact() and
 * toolTip() all take it from there, so what is pressed matches what is drawn. Sizes that do not
 * depend on the fact are cached by measures() for the current text scale. The pressable parts are
 * numbered by their position in parts(), and partAt() and paintFact() count in that same order.
 */
#include "features/memory/presentation/memory_row_painter.h"

#include "core/design/controls/status_chip.h"
#include "core/design/lists/entity_row_painter.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/app_typography.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/text_room.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrik {

namespace {

// High enough to put no practical limit on the text of an empty section.
constexpr int unlimitedLines = 100000;
// The text button's insets and the room between its icon and its label.
constexpr int buttonInset = 12;
constexpr int buttonIconGap = 8;

// A fractional line height is rounded up, so stacked lines keep to whole pixels and measuring and
// painting add up to the same height.
int lineOf(TextRole role)
{
    return int(std::ceil(ThemeHost::current().lineHeight(role)));
}

QFont factFont()
{
    QFont font = ThemeHost::current().font(TextRole::bodyMedium);
    font.setWeight(QFont::Medium);
    return font;
}

QFont emptyFont()
{
    QFont font = ThemeHost::current().font(TextRole::bodyMedium);
    font.setItalic(true);
    return font;
}

QFont headingFont()
{
    const AppTheme &theme = ThemeHost::current();
    return AppTypography::overline(theme.textStyle(TextRole::labelSmall)).font(theme.textScale());
}

// Lines one under the other, each centred on its line height as TextBlock draws them.
void drawLines(QPainter &painter, const QStringList &lines, const QFont &font, int lineHeight,
               QPoint topLeft, int width, const QColor &colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    int y = topLeft.y();
    for (const QString &line : lines) {
        painter.drawText(QRect(topLeft.x(), y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += lineHeight;
    }
}

// The state names parts by their index in parts(), not by the Part enum.
RowPartLook lookOf(const RowPaintState &state, int part)
{
    return {state.hoveredPart == part, state.pressedPart == part, state.focusedPart == part};
}

// The gap above the user section belongs to the heading's own row; paint() sets the text at the
// bottom of the row, which leaves the gap above it.
int headingHeight(const MemoryRow &row)
{
    return (row.scope == MemoryScope::user ? MemoryRowPainter::sectionGap : 0) +
           lineOf(TextRole::labelSmall);
}

// The source on the one line it has.
QString sourceLine(const MemoryFact &fact)
{
    return QString(fact.sourceLabel).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The room the source has on its line in a card drawn into rect.
int sourceWidthIn(const QRect &rect)
{
    // Has to agree with the source width in paintFact(), or the tool tip would disagree with what
    // is cut. A card 400 wide leaves 400 - 32 - 14 - 6 = 348.
    return rect.width() - 2 * MemoryRowPainter::padding - MemoryRowPainter::infoIconSize -
           MemoryRowPainter::infoGap;
}

QStringList emptyLines(const MemoryRow &row, int width)
{
    // The width is kept at 1 or more, even for a list narrower than the two paddings.
    return clampedLines(row.text, emptyFont(), std::max(1, width - 2 * MemoryRowPainter::padding),
                        unlimitedLines);
}

} // namespace

// Where the pieces of one fact card go, in the coordinates of the rect given to layOutFact(). It
// is worked out afresh on each call and not stored.
struct MemoryRowPainter::FactLayout
{
    int height = 0;
    QStringList text;
    bool textCut = false; // the fact is longer than its lines
    QString chip;
    QRectF chipRect;
    int sourceTop = 0;
    int sourceHeight = 0;
    int dividerTop = 0;
    QRect confirm; // null once confirmed
    QRect menu;
};

MemoryRowPainter::MemoryRowPainter(Context context)
    : m_context(std::move(context))
{
}

QString MemoryRowPainter::chipLabel(const MemoryFact &fact) const
{
    return fact.confirmed ? m_context.l10n->memoryConfirmed()
                          : m_context.l10n->memorySystemInferred();
}

// Works from top to bottom with y as the running edge. The height of rect is not used, only its
// position and width, which lets height() ask with a rect of height 0.
MemoryRowPainter::FactLayout MemoryRowPainter::layOutFact(const MemoryFact &fact,
                                                          const QRect &rect) const
{
    FactLayout layout;
    const QRect content = rect.adjusted(padding, padding, -padding, -bottomPadding);
    const int width = std::max(1, content.width());
    int y = content.top();

    const Measures &measured = measures();
    layout.chip = chipLabel(fact);
    const QSize chip = fact.confirmed ? measured.confirmedChip : measured.inferredChip;
    // QRect::right() is the last pixel inside, so adding 1 gives the true edge; the chip ends
    // flush with the content.
    layout.chipRect = QRectF(content.right() + 1 - chip.width(), y, chip.width(), chip.height());
    // A fact takes a passage's lines; the whole of a longer one is in the tool tip and the
    // view dialog.
    const int textWidth = std::max(1, width - chip.width() - chipGap);
    layout.text = clampedLines(fact.text, factFont(), textWidth, textRoom::passageLines);
    // Reaching the line limit alone does not tell a text that just fits from one that was cut. The
    // second call allows one more line, and only a text that uses it is longer. Shorter texts skip
    // that second wrap.
    layout.textCut =
        layout.text.size() == textRoom::passageLines &&
        clampedLines(fact.text, factFont(), textWidth, textRoom::passageLines + 1).size() >
            textRoom::passageLines;
    // The first block is as tall as the larger of text and chip, so a fact of one line cannot let
    // the source run into the chip.
    y += std::max(int(layout.text.size()) * lineOf(TextRole::bodyMedium), chip.height());

    y += sourceGap;
    layout.sourceTop = y;
    layout.sourceHeight = std::max(infoIconSize, lineOf(TextRole::bodySmall));
    y += layout.sourceHeight + dividerGap;
    layout.dividerTop = y;
    y += 1 + actionsGap;

    // For a confirmed fact the rect stays null, which parts() and paintFact() read as "no Confirm
    // button". In a narrow card the button shrinks to the content width.
    if (!fact.confirmed)
        layout.confirm =
            QRect(content.left(), y, std::min(measured.confirmWidth, width), tokens::buttonHeight);
    // Centred on the button row's height, whether or not Confirm is there, so the menu button
    // stays put when a fact is confirmed.
    layout.menu =
        QRect(content.right() + 1 - menuButtonSize, y + (tokens::buttonHeight - menuButtonSize) / 2,
              menuButtonSize, menuButtonSize);
    y += tokens::buttonHeight;
    // Puts back the top and bottom insets that were taken off to get the content rect.
    layout.height = y - content.top() + padding + bottomPadding;
    return layout;
}

// The text scale is the only key of the cache, as the localizations are fixed for the painter's
// life. It starts at -1, so the first call measures. The returned reference is to the cached
// member, which a later call may overwrite after a change of scale.
const MemoryRowPainter::Measures &MemoryRowPainter::measures() const
{
    const AppTheme &theme = ThemeHost::current();
    if (m_measures.textScale == theme.textScale())
        return m_measures;
    m_measures.textScale = theme.textScale();
    m_measures.confirmedChip = StatusChip::sizeFor(m_context.l10n->memoryConfirmed(), true);
    m_measures.inferredChip = StatusChip::sizeFor(m_context.l10n->memorySystemInferred(), true);
    const int label = int(
        std::ceil(textAdvance(m_context.l10n->memoryConfirm(), theme.font(TextRole::labelLarge))));
    // A label 60 wide gives 2 * 12 + 18 + 8 + 60 = 110.
    m_measures.confirmWidth = 2 * buttonInset + confirmIconSize + buttonIconGap + label;
    return m_measures;
}

int MemoryRowPainter::height(const MemoryRow &row, int width) const
{
    switch (row.kind) {
    case MemoryRow::Kind::heading:
        return headingHeight(row);
    case MemoryRow::Kind::emptySection:
        // Two lines of height 20, for example, give 32 + 40 = 72.
        return 2 * padding + int(emptyLines(row, width).size()) * lineOf(TextRole::bodyMedium);
    case MemoryRow::Kind::fact:
        break;
    }
    return layOutFact(row.fact, QRect(0, 0, width, 0)).height;
}

QList<RowPart> MemoryRowPainter::parts(const MemoryRow &row, const QRect &rect) const
{
    if (!row.isFact())
        return {};
    const FactLayout layout = layOutFact(row.fact, rect);
    // Without an isBusy callback no fact counts as busy. The parts of a busy fact are still
    // listed, only disabled, so their indexes do not change while a call runs.
    const bool enabled = !m_context.isBusy || !m_context.isBusy(row.fact.name);
    QList<RowPart> parts;
    // Confirm goes first when it is there, and the menu takes the next index: 1 for an unconfirmed
    // fact, 0 for a confirmed one.
    if (!layout.confirm.isNull())
        parts.append(
            {int(Part::confirm), layout.confirm, m_context.l10n->memoryConfirm(), enabled});
    parts.append({int(Part::menu), layout.menu, m_context.l10n->memoryTitle(), enabled});
    return parts;
}

MemoryRowPainter::Part MemoryRowPainter::partAt(const MemoryRow &row, int index)
{
    // A confirmed fact has only its menu.
    return row.fact.confirmed || index > 0 ? Part::menu : Part::confirm;
}

void MemoryRowPainter::paint(QPainter &painter, const QRect &rect, const MemoryRow &row,
                             const RowPaintState &state) const
{
    const AppTheme &theme = ThemeHost::current();
    switch (row.kind) {
    case MemoryRow::Kind::heading: {
        const QFont font = headingFont();
        const int line = lineOf(TextRole::labelSmall);
        // Upper case comes before eliding, because capitals are wider and the cut has to be
        // measured on the text that is drawn.
        const QString text = elidedLine(row.text.toUpper(), font, rect.width());
        drawLines(painter, {text}, font, line, QPoint(rect.left(), rect.bottom() + 1 - line),
                  rect.width(), theme.colors().outline);
        return;
    }
    case MemoryRow::Kind::emptySection: {
        // Only the selection is passed on, so this card does not react to the pointer.
        RowPaintState card;
        card.selected = state.selected;
        paintRowCard(painter, rect, card, [&](QPainter &p, const QRect &content) {
            drawLines(p, emptyLines(row, rect.width()), emptyFont(), lineOf(TextRole::bodyMedium),
                      content.topLeft(), content.width(), theme.colors().onSurfaceVariant);
        });
        return;
    }
    case MemoryRow::Kind::fact:
        paintFact(painter, rect, row.fact, state);
        return;
    }
}

void MemoryRowPainter::paintFact(QPainter &painter, const QRect &rect, const MemoryFact &fact,
                                 const RowPaintState &state) const
{
    // Laid out from the same rect as in parts(), so the drawn buttons lie exactly where presses
    // are looked for.
    const FactLayout layout = layOutFact(fact, rect);
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    RowPaintState card = state;
    // The card answers the pointer only where no part does.
    if (state.hoveredPart >= 0 || state.pressedPart >= 0)
        card.hovered = false;
    // The insets passed last must equal those in layOutFact(): the painting code takes left and
    // width from content but the vertical positions from the layout.
    paintRowCard(
        painter, rect, card,
        [&](QPainter &p, const QRect &content) {
            drawLines(p, layout.text, factFont(), lineOf(TextRole::bodyMedium), content.topLeft(),
                      int(layout.chipRect.left()) - chipGap - content.left(),
                      theme.components().defaultText);
            StatusChip::paint(p, layout.chipRect, layout.chip,
                              fact.confirmed ? StatusIntent::success : StatusIntent::neutral, true);
            const QColor muted = colors.onSurfaceVariant;
            paintIcon(p,
                      QRectF(content.left(),
                             layout.sourceTop + (layout.sourceHeight - infoIconSize) / 2.0,
                             infoIconSize, infoIconSize),
                      glyph::info, infoIconSize, muted);
            const int sourceLeft = content.left() + infoIconSize + infoGap;
            const int sourceWidth = content.right() + 1 - sourceLeft;
            const QFont small = theme.font(TextRole::bodySmall);
            drawLines(p, {elidedLine(sourceLine(fact), small, sourceWidth)}, small,
                      layout.sourceHeight, QPoint(sourceLeft, layout.sourceTop), sourceWidth,
                      muted);
            p.fillRect(QRect(content.left(), layout.dividerTop, content.width(), 1),
                       theme.components().divider);
        },
        {padding, padding, padding, bottomPadding});
    // The buttons are drawn outside the card's transformation: they keep still while it moves.
    const bool enabled = !m_context.isBusy || !m_context.isBusy(fact.name);
    // Counts the parts as parts() lists them: Confirm takes 0 if it is drawn, and the menu button
    // takes whatever number comes next.
    int part = 0;
    if (!layout.confirm.isNull())
        paintConfirm(painter, layout.confirm, enabled, lookOf(state, part++));
    paintMenuButton(painter, layout.menu, enabled, lookOf(state, part));
}

void MemoryRowPainter::paintConfirm(QPainter &painter, const QRect &rect, bool enabled,
                                    RowPartLook look) const
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    const QColor content = enabled ? colors.primary : color::withOpacity(colors.onSurface, 0.38);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled button gets no tint, and a press wins over a hover.
    if (enabled && (look.hovered || look.pressed)) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect), tokens::controlRadius, tokens::controlRadius);
        painter.fillPath(shape, color::withOpacity(colors.primary, look.pressed ? 0.10 : 0.08));
    }
    const QRectF icon(rect.left() + buttonInset, rect.center().y() + 0.5 - confirmIconSize / 2.0,
                      confirmIconSize, confirmIconSize);
    paintIcon(painter, icon, glyph::checkLegacy, confirmIconSize, content);
    const QFont font = theme.font(TextRole::labelLarge);
    // With the button at x = 0 and 110 wide, the icon spans 12 to 30, the label starts at 38 and
    // has 110 - 12 - 38 = 60 left, just the label width counted in measures().
    const int textLeft = int(icon.right()) + buttonIconGap;
    const QRect text(textLeft, rect.top(), rect.right() + 1 - buttonInset - textLeft,
                     rect.height());
    painter.setFont(font);
    painter.setPen(content);
    // The extra pixel keeps rounding from eliding a label that was measured to fit exactly.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     elidedLine(m_context.l10n->memoryConfirm(), font, text.width() + 1));
    // The painter's font, pen and render hint are put back before the focus ring, which is drawn
    // over the finished button.
    painter.restore();
    if (look.focused)
        paintPartFocusRing(painter, rect, tokens::controlRadius);
}

void MemoryRowPainter::paintMenuButton(QPainter &painter, const QRect &rect, bool enabled,
                                       RowPartLook look) const
{
    paintRoundIconPart(painter, rect, glyph::moreVert, menuIconSize,
                       ThemeHost::current().colors().onSurfaceVariant, enabled, look);
}

// Needs the same card rect as painting, as both cuts depend on its width. The result holds the cut
// texts, one under the other, and is empty when nothing was cut.
QString MemoryRowPainter::toolTip(const MemoryRow &row, const QRect &rect) const
{
    if (!row.isFact())
        return {};
    QStringList whole;
    if (layOutFact(row.fact, rect).textCut)
        whole << row.fact.text;
    const QString source = sourceLine(row.fact);
    // Half a pixel of tolerance keeps rounding from giving a tip to a source that fits.
    if (textAdvance(source, ThemeHost::current().font(TextRole::bodySmall)) >
        sourceWidthIn(rect) + 0.5)
        whole << source;
    return whole.join(QLatin1Char('\n'));
}

QString MemoryRowPainter::accessibleText(const MemoryRow &row) const
{
    if (!row.isFact())
        return row.text;
    // The chip is only painted, so its label is added here to let a screen reader tell whether the
    // fact is confirmed.
    return row.fact.text + QStringLiteral(", ") + chipLabel(row.fact);
}

} // namespace tavrik
