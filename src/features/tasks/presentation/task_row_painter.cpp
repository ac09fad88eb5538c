/*
 * Measures, draws and describes the rows of the tasks list, branching in each method on whether
 * the row is a head or a task. Task rows are left to the shared entity row functions, with the
 * check drawn on top. Painting and parts() take the check's box from the same function, so the
 * pressable area matches what is drawn. Colours and fonts are read from the current theme at each
 * call.
 */
#include "features/tasks/presentation/task_row_painter.h"

#include "core/design/lists/entity_row_painter.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {

// Used for both measuring and drawing the title, so that the extra letter spacing counts in its
// width.
QFont taskHeaderFont()
{
    const AppTheme &theme = ThemeHost::current();
    TextStyle style = theme.textStyle(TextRole::labelSmall);
    style.letterSpacing = TaskRowPainter::headerLetterSpacing;
    return style.font(theme.textScale());
}

int taskHeaderLine()
{
    // Rounded up so that a fractional line is not cut off: 15.4 gives 16.
    return static_cast<int>(std::ceil(ThemeHost::current().lineHeight(TextRole::labelSmall)));
}

} // namespace

int TaskRowPainter::height(const TaskRow &row, int width) const
{
    if (!row.isTask())
        return headerTop + taskHeaderLine();
    return entityRowHeight(row.card, width);
}

void TaskRowPainter::paint(QPainter &painter, const QRect &rect, const TaskRow &row,
                           const RowPaintState &state) const
{
    if (!row.isTask()) {
        paintHeader(painter, rect, row);
        return;
    }
    paintEntityRow(painter, rect, row.card, state);
    RowPartLook look;
    // Part 0 is the number parts() gives the check; the two must stay the same.
    look.focused = state.focusedPart == 0;
    look.hovered = state.hoveredPart == 0;
    look.pressed = state.pressedPart == 0;
    paintCheck(painter, entityRowLeadingSlot(row.card, rect), !row.blocked, look);
}

void TaskRowPainter::paintHeader(QPainter &painter, const QRect &rect, const TaskRow &row) const
{
    const AppTheme &theme = ThemeHost::current();
    const QFont font = taskHeaderFont();
    const QFontMetricsF metrics(font);
    const double lineHeight = theme.lineHeight(TextRole::labelSmall);
    // Centres the text in its line: with a line height of 16, ascent 11 and descent 3, the
    // baseline lies 8 + 1 + 11 = 20 below the top.
    const double baseline = rect.top() + headerTop +
                            (lineHeight - (metrics.ascent() + metrics.descent())) / 2.0 +
                            metrics.ascent();
    // Saved and restored so that the head's font and pen do not carry over into the next row.
    painter.save();
    painter.setFont(font);
    painter.setPen(theme.statusColors().forIntent(row.intent));
    const double titleWidth = std::ceil(textAdvance(row.title, font));
    drawTextLine(painter, QPointF(rect.left(), baseline), row.title);
    painter.setFont(theme.font(TextRole::labelSmall));
    painter.setPen(theme.colors().outline);
    // A title 61.3 wide is rounded up to 62, so the count starts 70 from the left. It shares the
    // title's baseline but not its letter spacing.
    drawTextLine(painter, QPointF(rect.left() + titleWidth + headerGap, baseline), row.count);
    painter.restore();
}

void TaskRowPainter::paintCheck(QPainter &painter, const QRect &rect, bool enabled,
                                RowPartLook look) const
{
    paintRoundIconPart(painter, rect, glyph::checkCircleOutline, checkIconSize,
                       ThemeHost::current().colors().outline, enabled, look);
}

QList<RowPart> TaskRowPainter::parts(const TaskRow &row, const QRect &rect) const
{
    if (!row.isTask())
        return {};
    // A blocked task keeps its part, disabled, so its name can still tell the reason.
    return {RowPart{0, entityRowLeadingSlot(row.card, rect), row.checkName, !row.blocked}};
}

QString TaskRowPainter::accessibleText(const TaskRow &row) const
{
    if (!row.isTask())
        return row.title + QLatin1Char(' ') + row.count;
    return entityRowText(row.card);
}

} // namespace tavrik
