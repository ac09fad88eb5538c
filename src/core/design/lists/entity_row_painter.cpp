/*
 * Measures and paints a list row straight from its data, without a widget for each row. The full
 * form rests on arrange, which breaks the texts into lines and places each part relative to the
 * content box; height, painting and tooltip all call it with the same inner width, so they agree
 * on what fits and what is cut. The compact form has a fixed height and one line per part, and
 * lays itself out while painting. No layout is kept between calls, so fonts and line heights come
 * from the current theme each time.
 */
#include "core/design/lists/entity_row_painter.h"

#include "core/design/controls/status_chip.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/design_strings.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/text_room.h"
#include "core/design/theme/theme_host.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <cmath>

namespace tavrik {

namespace {

// The measures of EntityCard and its parts.
constexpr int padding = 16;
constexpr int chipGap = 8;
constexpr int subtitleGap = 4;
constexpr int metaGap = 12;
constexpr int metaSpacing = 16;
constexpr int metaRunSpacing = 4;
constexpr int metaIcon = 14;
constexpr int metaIconGap = 4;
constexpr int titleLines = textRoom::titleLines;
constexpr int subtitleLines = textRoom::titleLines;
constexpr int leadingSize = 24;
constexpr int leadingGap = 12;

// The room the leading icon takes before the text column.
int leadingWidth(const EntityRow &row)
{
    return row.leadingIcon ? leadingSize + leadingGap : 0;
}

// A status needs both its label and its intent; the code that dereferences either one relies on
// this check having passed.
bool hasChip(const EntityRow &row)
{
    return row.statusLabel && row.statusIntent;
}

// Rounded up once for the whole block, not line by line: two lines of 19.5 px take 39 px, not 40.
int linesHeight(qsizetype lines, TextRole role)
{
    return static_cast<int>(std::ceil(lines * ThemeHost::current().lineHeight(role)));
}

// A metadata item at its natural size: the icon, 4 px, the label on one line.
QSize metaSize(const EntityMeta &meta)
{
    const QFont font = ThemeHost::current().font(TextRole::labelSmall);
    const int label = static_cast<int>(std::ceil(textAdvance(meta.label, font)));
    // The label counts for at least 1 px, so an item with an empty label is still 14 + 4 + 1 = 19
    // px wide.
    return {metaIcon + metaIconGap + std::max(label, 1),
            std::max(metaIcon, linesHeight(1, TextRole::labelSmall))};
}

// Where everything of a row goes, relative to the top left of its content box.
struct Arrangement
{
    // The indent is the title's alone: the subtitle and the metadata start at the left edge of the
    // box.
    int titleLeft = 0; // after the leading slot
    QStringList title;
    QRect chip; // null: no chip
    // Set when the text goes on past the lines kept here; the tooltip then shows it whole.
    bool titleCut = false;
    QStringList subtitle;
    bool subtitleCut = false;
    int subtitleTop = 0;
    std::vector<QRect> meta; // the metadata items, after the chip when it stands among them
    QRect metaChip;          // null: the chip is not among the metadata
    int height = 0;
};

// The items of the metadata row placed as WrapLayout places them: runs from the left, each item
// centred on the height of its run, an item wider than the row cut to the row.
int placeMeta(const std::vector<QSize> &sizes, int width, int top, std::vector<QRect> &rects)
{
    // For a width of 200 and items of 80, 90 and 60, the first two fill 80 + 16 + 90 = 186 and the
    // third would need 262, so it starts a second run 4 px below the first. The rects come out in
    // the order of `sizes`, one for each.
    int y = top;
    std::size_t start = 0;
    bool firstRun = true;
    while (start < sizes.size()) {
        int x = 0;
        int runHeight = 0;
        std::size_t end = start;
        for (; end < sizes.size(); ++end) {
            const int needed =
                (end > start ? metaSpacing : 0) + std::min(sizes[end].width(), width);
            // The first item of a run is never refused, so every turn of the outer loop uses up at
            // least one item.
            if (end > start && x + needed > width)
                break;
            x += needed;
            runHeight = std::max(runHeight, sizes[end].height());
        }
        if (!firstRun)
            y += metaRunSpacing;
        firstRun = false;
        int left = 0;
        for (std::size_t i = start; i < end; ++i) {
            const int w = std::min(sizes[i].width(), width);
            rects.emplace_back(left, y + (runHeight - sizes[i].height()) / 2, w, sizes[i].height());
            left += w + metaSpacing;
        }
        y += runHeight;
        start = end;
    }
    // The bottom edge of the last run, with no spacing after it.
    return y;
}

// `width` is the room left inside the padding and past a leading icon. Parts are stacked from the
// top, with `y` as the bottom of what has been placed so far, so a missing subtitle or metadata
// row takes no gap either.
Arrangement arrange(const EntityRow &row, int width)
{
    const AppTheme &theme = ThemeHost::current();
    Arrangement a;
    const bool chip = hasChip(row);
    const bool chipInHeader = chip && row.statusPlacement == StatusPlacement::header;
    const QSize chipSize = chip ? StatusChip::sizeFor(*row.statusLabel) : QSize();

    a.titleLeft = row.leadingSlot > 0 ? row.leadingSlot + leadingGap : 0;
    // Kept at 1 px or more, so that a very narrow row still gives the line breaking a positive
    // width.
    int titleWidth = std::max(width - a.titleLeft, 1);
    if (chipInHeader) {
        // The chip keeps its width up to its share; a longer status is cut in it.
        const textRoom::Split room = textRoom::split(titleWidth, chipSize.width(), chipGap);
        titleWidth = std::max(room.text, 1);
        // The chip stands after the title's whole room, not after its text, so chips line up at
        // the end of the row however short the title is.
        a.chip = QRect(QPoint(a.titleLeft + titleWidth + chipGap, 0),
                       QSize(room.state, chipSize.height()));
    }
    const QFont titleFont = theme.font(TextRole::titleMedium);
    a.title = clampedLines(row.title, titleFont, titleWidth, titleLines);
    // Breaking the text again with one more line allowed tells a title that just fills its lines
    // from one that was cut. The size check comes first, so shorter titles skip the second pass.
    a.titleCut = a.title.size() == titleLines &&
                 clampedLines(row.title, titleFont, titleWidth, titleLines + 1).size() > titleLines;
    // The header is as tall as its tallest part, so the subtitle clears a chip or a leading slot
    // that reaches below a one-line title.
    int y = std::max({linesHeight(a.title.size(), TextRole::titleMedium),
                      chipInHeader ? chipSize.height() : 0, row.leadingSlot});

    if (row.subtitle) {
        const QFont font = theme.font(TextRole::bodyMedium);
        a.subtitle = clampedLines(*row.subtitle, font, width, subtitleLines);
        a.subtitleCut =
            a.subtitle.size() == subtitleLines &&
            clampedLines(*row.subtitle, font, width, subtitleLines + 1).size() > subtitleLines;
        a.subtitleTop = y + subtitleGap;
        y = a.subtitleTop + linesHeight(a.subtitle.size(), TextRole::bodyMedium);
    }

    // Any placement other than the header puts the chip in front of the metadata, where it wraps
    // with the items.
    const bool chipInMeta = chip && !chipInHeader;
    if (!row.meta.empty() || chipInMeta) {
        std::vector<QSize> sizes;
        if (chipInMeta)
            sizes.push_back(chipSize);
        for (const EntityMeta &meta : row.meta)
            sizes.push_back(metaSize(meta));
        std::vector<QRect> rects;
        y = placeMeta(sizes, width, y + metaGap, rects);
        auto next = rects.begin();
        // The chip's size went in first, so its rect comes out first. Taking it off leaves a.meta
        // matching row.meta index by index, which painting and the tooltip count on.
        if (chipInMeta)
            a.metaChip = *next++;
        a.meta.assign(next, rects.end());
    }
    a.height = y;
    return a;
}

// Lines of text in a style, one under the other, as TextBlock draws them.
void drawLines(QPainter &painter, const QStringList &lines, TextRole role, const QColor &colour,
               QPointF topLeft)
{
    const AppTheme &theme = ThemeHost::current();
    const QFont font = theme.font(role);
    const QFontMetricsF metrics(font);
    const double lineHeight = theme.lineHeight(role);
    // Half of what the line height leaves over goes above the text. With a line height of 24, an
    // ascent of 15 and a descent of 5, the lead is 2 and the baseline lies 17 px below the top of
    // the line.
    const double lead = (lineHeight - (metrics.ascent() + metrics.descent())) / 2.0;
    painter.setFont(font);
    painter.setPen(colour);
    for (qsizetype i = 0; i < lines.size(); ++i)
        drawTextLine(painter,
                     QPointF(topLeft.x(), topLeft.y() + i * lineHeight + lead + metrics.ascent()),
                     lines[i]);
}

void drawMeta(QPainter &painter, const EntityMeta &meta, const QRect &box)
{
    const AppTheme &theme = ThemeHost::current();
    paintIcon(painter,
              QRectF(box.left(), box.top() + (box.height() - metaIcon) / 2.0, metaIcon, metaIcon),
              meta.icon, metaIcon, theme.colors().outline);
    const QFont font = theme.font(TextRole::labelSmall);
    const int labelWidth = box.width() - metaIcon - metaIconGap;
    // Line breaks become spaces, so the label stays on the one line its box has room for.
    const QString label =
        elidedLine(QString(meta.label).replace(QLatin1Char('\n'), ' '), font, labelWidth);
    const double top = box.top() + (box.height() - theme.lineHeight(TextRole::labelSmall)) / 2.0;
    drawLines(painter, {label}, TextRole::labelSmall, theme.components().defaultText,
              QPointF(box.left() + metaIcon + metaIconGap, top));
}

} // namespace

// `width` is that of the whole row. At 400 px with a leading icon, the text gets 400 - 32 - 36 =
// 332 px. The icon also sets a floor under the content height, here 24 px.
int entityRowHeight(const EntityRow &row, int width)
{
    const int height = arrange(row, width - 2 * padding - leadingWidth(row)).height;
    return 2 * padding + std::max(height, row.leadingIcon ? leadingSize : 0);
}

void paintEntityRow(QPainter &painter, const QRect &rect, const EntityRow &row,
                    const RowPaintState &state)
{
    paintRowCard(painter, rect, state, [&row](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        const int lead = leadingWidth(row);
        if (row.leadingIcon)
            paintIcon(p, QRectF(content.left(), content.top(), leadingSize, leadingSize),
                      *row.leadingIcon, leadingSize, theme.colors().primary);
        // Has to be the width entityRowHeight worked with, or the lines would break differently
        // from the height the row was given.
        const Arrangement a = arrange(row, content.width() - lead);
        const QPoint origin = content.topLeft() + QPoint(lead, 0);
        drawLines(p, a.title, TextRole::titleMedium, theme.components().defaultText,
                  origin + QPoint(a.titleLeft, 0));
        // arrange fills a chip rect only when hasChip holds, so the label and intent can be
        // dereferenced here and for the metadata chip below.
        if (!a.chip.isNull())
            StatusChip::paint(p, a.chip.translated(origin), *row.statusLabel, *row.statusIntent);
        if (row.subtitle)
            drawLines(p, a.subtitle, TextRole::bodyMedium, theme.colors().onSurfaceVariant,
                      origin + QPoint(0, a.subtitleTop));
        if (!a.metaChip.isNull())
            StatusChip::paint(p, a.metaChip.translated(origin), *row.statusLabel,
                              *row.statusIntent);
        for (std::size_t i = 0; i < a.meta.size(); ++i)
            drawMeta(p, row.meta[i], a.meta[i].translated(origin));
    });
}

// Takes no row: the chip, subtitle and metadata lines are counted whether a row has them or not,
// which gives all compact rows one height. The sample label serves only to get a chip's height.
// The sum has to follow the vertical steps of paintCompactEntityRow.
int compactEntityRowHeight()
{
    const int title = linesHeight(1, TextRole::titleMedium);
    const int chip = StatusChip::sizeFor(QStringLiteral("A")).height();
    const int meta = std::max(metaIcon, linesHeight(1, TextRole::labelSmall));
    return 2 * padding + std::max(title, chip) + subtitleGap +
           linesHeight(1, TextRole::bodyMedium) + metaGap + meta;
}

// Each part gets a single line, elided where it is too long. The chip stands beside the title
// whatever placement the row asks for, and a leading slot is not set aside.
void paintCompactEntityRow(QPainter &painter, const QRect &rect, const EntityRow &row,
                           const RowPaintState &state)
{
    paintRowCard(painter, rect, state, [&row](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        const int lead = leadingWidth(row);
        if (row.leadingIcon)
            paintIcon(p, QRectF(content.left(), content.top(), leadingSize, leadingSize),
                      *row.leadingIcon, leadingSize, theme.colors().primary);
        const QPoint origin = content.topLeft() + QPoint(lead, 0);
        const int width = content.width() - lead;
        const int chipHeight = StatusChip::sizeFor(QStringLiteral("A")).height();
        // The chip's height counts even for a row without a status, so the subtitle starts at the
        // same height in every row.
        const int titleHeight = std::max(linesHeight(1, TextRole::titleMedium), chipHeight);
        int titleWidth = width;
        if (hasChip(row)) {
            const QSize chip = StatusChip::sizeFor(*row.statusLabel);
            const textRoom::Split room = textRoom::split(width, chip.width(), chipGap);
            titleWidth = std::max(room.text, 1);
            StatusChip::paint(
                p,
                QRect(origin + QPoint(titleWidth + chipGap, 0), QSize(room.state, chip.height())),
                *row.statusLabel, *row.statusIntent);
        }
        const QFont titleFont = theme.font(TextRole::titleMedium);
        drawLines(
            p,
            {elidedLine(QString(row.title).replace(QLatin1Char('\n'), ' '), titleFont, titleWidth)},
            TextRole::titleMedium, theme.components().defaultText, origin);
        int y = titleHeight + subtitleGap;
        if (row.subtitle) {
            const QFont font = theme.font(TextRole::bodyMedium);
            drawLines(
                p,
                {elidedLine(QString(*row.subtitle).replace(QLatin1Char('\n'), ' '), font, width)},
                TextRole::bodyMedium, theme.colors().onSurfaceVariant, origin + QPoint(0, y));
        }
        // Moves on past the subtitle's line even when there is none, as compactEntityRowHeight
        // counted it.
        y += linesHeight(1, TextRole::bodyMedium) + metaGap;
        const int metaHeight = std::max(metaIcon, linesHeight(1, TextRole::labelSmall));
        int x = 0;
        for (const EntityMeta &meta : row.meta) {
            const int left = width - x;
            // There is no second run here: once less than 14 + 4 + 12 = 30 px is left, the
            // remaining items are dropped. In a width of 200, a first item of 160 puts `x` at 176
            // and leaves 24, so nothing follows it.
            if (left < metaIcon + metaIconGap + 12)
                break;
            // The last item that gets a place may be narrower than it asks for; drawMeta then
            // elides its label.
            const int itemWidth = std::min(metaSize(meta).width(), left);
            drawMeta(p, meta, QRect(origin + QPoint(x, y), QSize(itemWidth, metaHeight)));
            x += itemWidth + metaSpacing;
        }
    });
}

QRect entityRowLeadingSlot(const EntityRow &row, const QRect &rect)
{
    // A row without a slot gives a null rect, which callers can test for.
    if (row.leadingSlot <= 0)
        return {};
    // Where paintRowCard puts the content: inside the padding, past a leading icon.
    return {rect.left() + padding + leadingWidth(row), rect.top() + padding, row.leadingSlot,
            row.leadingSlot};
}

// Collects the full text of the parts the painted row cuts, one per line, and comes back empty
// when everything fits. `rect` has to be the rectangle the row is painted in, since its width
// decides what is cut. It follows the full form, not the compact one.
QString entityRowToolTip(const EntityRow &row, const QRect &rect)
{
    const int width = rect.width() - 2 * padding - leadingWidth(row);
    const Arrangement a = arrange(row, width);
    QStringList whole;
    if (a.titleCut)
        whole << row.title;
    // At most one of the two chip rects is set. A chip narrower than its natural width has had its
    // label cut.
    const QRect chip = a.chip.isNull() ? a.metaChip : a.chip;
    if (!chip.isNull() && chip.width() < StatusChip::sizeFor(*row.statusLabel).width())
        whole << *row.statusLabel;
    if (a.subtitleCut)
        whole << *row.subtitle;
    // An item is narrower than its natural size only when it is wider than a whole run by itself,
    // as items otherwise wrap.
    for (std::size_t i = 0; i < a.meta.size(); ++i)
        if (a.meta[i].width() < metaSize(row.meta[i]).width())
            whole << row.meta[i].label;
    return whole.join(QLatin1Char('\n'));
}

// Reads the row out in one line from the data itself, so nothing is shortened here: title, status
// with its prefix, subtitle, then the metadata labels. Parts the row lacks leave no stray comma.
QString entityRowText(const EntityRow &row)
{
    QStringList parts{row.title};
    if (hasChip(row))
        parts.append(DesignStrings::current().statusPrefix + *row.statusLabel);
    if (row.subtitle)
        parts.append(*row.subtitle);
    for (const EntityMeta &meta : row.meta)
        parts.append(meta.label);
    return parts.join(QStringLiteral(", "));
}

} // namespace tavrik
