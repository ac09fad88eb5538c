/*
 * Measures and paints the card of one stock item in a list, with balances that unfold inside it.
 * layOut() turns a row and a width into offsets, which both height() and paint() use, so the
 * measured and the drawn card agree. An expanded row adds a divider, the balances in one of their
 * phases and an open button, whose rectangle serves both painting and the row's parts.
 * setContext() supplies the language and the formats, and has to run before an expanded row is
 * painted or described. Colours and fonts are read from the current theme on each call.
 */
#include "features/warehouse/presentation/stock_item_card.h"

#include "core/design/lists/entity_row_painter.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/color_math.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/theme_host.h"
#include "features/warehouse/presentation/glyph.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrik {

namespace {

// Measuring and painting share these sizes, so changing one here moves both together.
constexpr int stockCardGap = 8;
constexpr int smallGap = 2;
constexpr int stateIconSize = 24;
constexpr int unitIconSize = 16;
constexpr int dividerGap = 12;
constexpr int lineGap = 6;
constexpr int barHeight = 4;
constexpr int errorIconSize = 24;
constexpr int errorTitleLines = 2;
constexpr int errorMessageLines = 3;
constexpr int openHeight = 36;
constexpr int openSidePadding = 12;
constexpr int openChevronSize = 18;
constexpr int titleMaxLines = 2;

// Rounded up to whole pixels, so a line height of 20.3 takes 21 and the text is not cut off.
int lineOf(TextRole role)
{
    return static_cast<int>(std::ceil(ThemeHost::current().lineHeight(role)));
}

// Without a weight the role's font is used as the theme gives it.
QFont fontOf(TextRole role, std::optional<int> weight = std::nullopt)
{
    QFont font = ThemeHost::current().font(role);
    if (weight)
        font.setWeight(static_cast<QFont::Weight>(*weight));
    return font;
}

// Rounded up, so that a text 41.2 wide gets 42 pixels and fits the rectangle made for it.
int advanceOf(const QString &text, const QFont &font)
{
    return static_cast<int>(std::ceil(textAdvance(text, font)));
}

// Leaves room for the state icon and its gap on rows that unfold: a content width of 300 gives 300
// - (24 + 8) = 268. At least 1, so a very narrow card does not produce a zero or negative width.
// Measuring and painting must both use it, or the title would wrap differently in each.
int titleRoom(const StockItemRow &row, int contentWidth)
{
    return std::max(1, contentWidth - (row.expandable ? stateIconSize + stockCardGap : 0));
}

} // namespace

// Where the parts of a row lie, from the top of its content.
struct StockItemCard::Layout
{
    int titleLines = 1;
    int codeTop = 0;
    int unitTop = -1; // -1: no unit line
    // Stays -1 on a folded row; paint() tests this to decide whether to draw the divider and the
    // balances.
    int dividerTop = -1;
    int balancesTop = -1;
    int height = 0; // the whole row, padding included
};

// The language must not be null, since its locale name is read here to look up the matching
// formats.
void StockItemCard::setContext(std::shared_ptr<const AppLocalizations> l10n)
{
    m_l10n = std::move(l10n);
    m_formats = lookupDisplayFormats(m_l10n->localeName());
}

// Keeps the title's fitting helper in step with the theme's font and makes a new one only when
// that font has changed. It is const because measuring and painting, which are const too, go
// through it.
void StockItemCard::followTheme() const
{
    const QFont title = fontOf(TextRole::titleMedium);
    if (title != m_titleFont) {
        m_titleFont = title;
        m_titleFit = TextFit(title);
    }
}

// Stacks the parts from top to bottom, with y as the lower edge of what has been placed so far.
// Offsets count from the top of the content, without the card's padding. With a title line of 24
// and a code line of 16, a one-line title puts the code at 24 + 2 = 26 and the unit at 26 + 16 + 8
// = 50.
StockItemCard::Layout StockItemCard::layOut(const StockItemRow &row, int width) const
{
    followTheme();
    const int content = std::max(1, width - 2 * tokens::cardPadding);
    Layout layout;
    // A name that does not fit on one line is given two, however long it is; painting clamps it to
    // the same count.
    layout.titleLines =
        m_titleFit.fitsOneLine(row.item.name, titleRoom(row, content)) ? 1 : titleMaxLines;
    int y = layout.titleLines * lineOf(TextRole::titleMedium);
    layout.codeTop = y + smallGap;
    y = layout.codeTop + lineOf(TextRole::bodySmall);
    if (row.item.uom) {
        layout.unitTop = y + stockCardGap;
        y = layout.unitTop + std::max(unitIconSize, lineOf(TextRole::labelMedium));
    }
    if (row.expandable && row.expanded) {
        layout.dividerTop = y + dividerGap;
        // The 1 is the height of the divider itself, so the balances begin 13 pixels below its
        // top.
        layout.balancesTop = layout.dividerTop + 1 + dividerGap;
        // The button's gap and height are reserved last. openRect() places the button from the
        // bottom edge upwards, so the button has to stay the lowest part of the content.
        y = layout.balancesTop + balancesHeight(row, content) + stockCardGap + openHeight;
    }
    layout.height = tokens::cardPadding + y + tokens::cardPadding;
    return layout;
}

// Gives the height that paintBalances() fills in the same phase. The two have to be changed
// together, or the balances would run into the open button or leave a hole above it.
int StockItemCard::balancesHeight(const StockItemRow &row, int width) const
{
    const StockBalancesLook &look = row.balances;
    switch (look.phase) {
    case StockBalancesLook::Phase::loading:
        return barHeight;
    case StockBalancesLook::Phase::failed: {
        int height = errorIconSize + 4;
        // Counts the lines the title really takes at this width, up to the limit, so a short error
        // does not reserve empty lines.
        height +=
            int(clampedLines(look.errorTitle, fontOf(TextRole::titleSmall), width, errorTitleLines)
                    .size()) *
            lineOf(TextRole::titleSmall);
        if (look.errorMessage)
            height += smallGap + int(clampedLines(*look.errorMessage, fontOf(TextRole::bodySmall),
                                                  width, errorMessageLines)
                                         .size()) *
                                     lineOf(TextRole::bodySmall);
        return height;
    }
    case StockBalancesLook::Phase::loaded:
        break;
    }
    // An empty list still takes one line, for the text saying that the item is not stocked.
    if (look.balances.isEmpty())
        return lineOf(TextRole::bodySmall);
    const int count = int(look.balances.size());
    // Gaps lie only between the lines: three balances at a line height of 20 take 3 * 20 + 2 * 6 =
    // 72. The count is at least 1 here, so the gap term cannot go negative.
    return count * lineOf(TextRole::bodyMedium) + (count - 1) * lineGap;
}

int StockItemCard::height(const StockItemRow &row, int width) const
{
    return layOut(row, width).height;
}

// Prepares the texts of one balance for both the painter and the accessible text, so what is read
// aloud matches what is drawn.
StockItemCard::BalanceLine StockItemCard::balanceLine(const StockBalance &balance,
                                                      const std::optional<QString> &uom) const
{
    BalanceLine line;
    line.warehouse = balance.warehouse;
    // What is free to use and not what lies in the warehouse: 10 in stock with 4 reserved gives 6.
    const double available = balance.actualQty - balance.reservedQty;
    line.available = m_formats->decimal(available);
    if (uom)
        line.available += QLatin1Char(' ') + *uom;
    // Nothing left counts as danger too, so 5 in stock with 5 reserved is marked.
    line.danger = available <= 0;
    // Left empty when nothing is reserved; the callers test for that and then drop the text along
    // with its gap.
    if (balance.reservedQty > 0)
        line.reserved = m_l10n->stockListReserved(m_formats->decimal(balance.reservedQty));
    return line;
}

// Places the button in the lower right corner of the content. A label 40 wide gives 12 + 40 + 4 +
// 18 + 8 = 82, cut down to the content's width on a narrow card. QRect's right() and bottom() name
// the last pixel inside, hence the + 1 in both coordinates.
QRect StockItemCard::openRect(const QRect &rect) const
{
    const QRect content = rect.marginsRemoved(
        {tokens::cardPadding, tokens::cardPadding, tokens::cardPadding, tokens::cardPadding});
    const int width = std::min(
        content.width(), openSidePadding +
                             advanceOf(m_l10n->stockListOpen(), fontOf(TextRole::labelLarge)) + 4 +
                             openChevronSize + stockCardGap);
    return {content.right() - width + 1, content.bottom() - openHeight + 1, width, openHeight};
}

// Offers the open button as the row's only part, and only while the row is unfolded. Its index 0
// is the number paintOpen() compares with the pressed, hovered and focused part.
QList<RowPart> StockItemCard::parts(const StockItemRow &row, const QRect &rect) const
{
    if (!row.expandable || !row.expanded)
        return {};
    return {RowPart{0, openRect(rect), m_l10n->stockListOpen(), true}};
}

void StockItemCard::paint(QPainter &painter, const QRect &rect, const StockItemRow &row,
                          const RowPaintState &state) const
{
    // Computed from the full row width, as height() does, so the offsets match the height the row
    // was given.
    const Layout layout = layOut(row, rect.width());
    paintRowCard(painter, rect, state, [&](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        const ColorScheme &colors = theme.colors();
        const int titleLine = lineOf(TextRole::titleMedium);
        if (row.expandable) {
            // Centred on the first title line and not on the whole title, so the icon stays put
            // when the name takes two lines.
            const QRectF icon(content.right() - stateIconSize + 1,
                              content.top() + (titleLine - stateIconSize) / 2.0, stateIconSize,
                              stateIconSize);
            paintIcon(p, icon, row.expanded ? glyph::close : glyph::chevronRight, stateIconSize,
                      colors.onSurfaceVariant);
        }
        // The code below uses the same room, so it ends at the title's edge and not under the
        // icon.
        const int room = titleRoom(row, content.width());
        const QFont title = fontOf(TextRole::titleMedium);
        p.setFont(title);
        p.setPen(colors.onSurface);
        const QStringList lines = clampedLines(row.item.name, title, room, layout.titleLines);
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRect(content.left(), content.top() + i * titleLine, room, titleLine),
                       Qt::AlignLeft | Qt::AlignVCenter, lines[i]);

        const QFont small = fontOf(TextRole::bodySmall);
        p.setFont(small);
        p.setPen(colors.onSurfaceVariant);
        p.drawText(QRect(content.left(), content.top() + layout.codeTop, room,
                         lineOf(TextRole::bodySmall)),
                   Qt::AlignLeft | Qt::AlignVCenter, elidedLine(row.item.code, small, room));

        if (row.item.uom) {
            // The taller of icon and text, as in layOut(); the icon is then centred in that
            // height.
            const int h = std::max(unitIconSize, lineOf(TextRole::labelMedium));
            const int top = content.top() + layout.unitTop;
            paintIcon(
                p,
                QRectF(content.left(), top + (h - unitIconSize) / 2.0, unitIconSize, unitIconSize),
                glyph::warehouse, unitIconSize, colors.outline);
            const QFont unit = fontOf(TextRole::labelMedium);
            const int left = content.left() + unitIconSize + 4;
            p.setFont(unit);
            p.setPen(colors.onSurfaceVariant);
            p.drawText(QRect(left, top, content.right() - left + 1, h),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       elidedLine(*row.item.uom, unit, content.right() - left + 1));
        }

        // Set only for an unfolded row, so this also guards balancesTop.
        if (layout.dividerTop >= 0) {
            p.fillRect(QRect(content.left(), content.top() + layout.dividerTop, content.width(), 1),
                       colors.outlineVariant);
            paintBalances(p,
                          QRect(content.left(), content.top() + layout.balancesTop, content.width(),
                                balancesHeight(row, content.width())),
                          row);
        }
    });
    // The button stands outside the card's press: pressing it presses only itself.
    if (row.expandable && row.expanded)
        paintOpen(painter, openRect(rect), state);
}

// Draws the phase the balances are in, from the top of the box downwards. Each early return
// restores the painter first, to match the save() below.
void StockItemCard::paintBalances(QPainter &painter, const QRect &box,
                                  const StockItemRow &row) const
{
    const AppTheme &theme = ThemeHost::current();
    const ColorScheme &colors = theme.colors();
    const StockBalancesLook &look = row.balances;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.phase == StockBalancesLook::Phase::loading) {
        // An indeterminate bar: a stretch of a third of the track sweeping across it.
        const QRectF track(box.left(), box.top(), box.width(), barHeight);
        // The rounded track is filled first and then serves as the clip for the moving stretch, so
        // its square ends do not stick out of the round corners.
        QPainterPath shape;
        shape.addRoundedRect(track, barHeight / 2.0, barHeight / 2.0);
        painter.fillPath(shape, color::withOpacity(colors.primary, 0.24));
        const double stretch = track.width() / 3.0;
        // A negative phase means a still bar, drawn in the middle. On a track of 300 the stretch
        // is 100 wide: phase 0 puts its left edge at -100, 0.5 at 100 and 1 at 300, so it is out
        // of sight at both ends and the sweep repeats without a jump.
        const double phase = m_phase < 0 ? 0.5 : m_phase;
        const double left = track.left() - stretch + phase * (track.width() + stretch);
        painter.setClipPath(shape);
        painter.fillRect(QRectF(left, track.top(), stretch, barHeight), colors.primary);
        painter.restore();
        return;
    }
    if (look.phase == StockBalancesLook::Phase::failed) {
        const QColor error = colors.error;
        int y = box.top();
        paintIcon(
            painter,
            QRectF(box.center().x() + 0.5 - errorIconSize / 2.0, y, errorIconSize, errorIconSize),
            look.errorIcon, errorIconSize, error);
        // From here y advances by the same steps that balancesHeight() adds up for a failure.
        y += errorIconSize + 4;
        const QFont title = fontOf(TextRole::titleSmall);
        painter.setFont(title);
        painter.setPen(error);
        const int titleLine = lineOf(TextRole::titleSmall);
        for (const QString &line :
             clampedLines(look.errorTitle, title, box.width(), errorTitleLines)) {
            painter.drawText(QRect(box.left(), y, box.width(), titleLine), Qt::AlignCenter, line);
            y += titleLine;
        }
        if (look.errorMessage) {
            y += smallGap;
            const QFont small = fontOf(TextRole::bodySmall);
            const int smallLine = lineOf(TextRole::bodySmall);
            painter.setFont(small);
            painter.setPen(colors.onSurfaceVariant);
            for (const QString &line :
                 clampedLines(*look.errorMessage, small, box.width(), errorMessageLines)) {
                painter.drawText(QRect(box.left(), y, box.width(), smallLine), Qt::AlignCenter,
                                 line);
                y += smallLine;
            }
        }
        painter.restore();
        return;
    }
    if (look.balances.isEmpty()) {
        painter.setFont(fontOf(TextRole::bodySmall));
        painter.setPen(colors.onSurfaceVariant);
        painter.drawText(QRect(box.left(), box.top(), box.width(), lineOf(TextRole::bodySmall)),
                         Qt::AlignLeft | Qt::AlignVCenter, m_l10n->stockListNotStocked());
        painter.restore();
        return;
    }
    const QFont name = fontOf(TextRole::bodyMedium);
    const QFont quantity = fontOf(TextRole::bodyMedium, QFont::Medium);
    const QFont reserved = fontOf(TextRole::labelSmall);
    const int line = lineOf(TextRole::bodyMedium);
    const QColor danger = theme.statusColors().forIntent(StatusIntent::danger);
    int y = box.top();
    for (const StockBalance &balance : look.balances) {
        const BalanceLine shown = balanceLine(balance, row.item.uom);
        // The edge just past the last free pixel. A line is filled from the right: the reserved
        // text, then the available quantity, and the warehouse name gets the rest. In a box 300
        // wide, a reserved text of 60 moves the edge to 300 - 60 - 8 = 232, and a quantity of 50
        // to 232 - 50 - 12 = 170.
        int right = box.right() + 1;
        if (!shown.reserved.isEmpty()) {
            const int w = advanceOf(shown.reserved, reserved);
            painter.setFont(reserved);
            painter.setPen(colors.outline);
            painter.drawText(QRect(right - w, y, w, line), Qt::AlignRight | Qt::AlignVCenter,
                             shown.reserved);
            right -= w + stockCardGap;
        }
        const int w = advanceOf(shown.available, quantity);
        painter.setFont(quantity);
        painter.setPen(shown.danger ? danger : colors.onSurface);
        painter.drawText(QRect(right - w, y, w, line), Qt::AlignRight | Qt::AlignVCenter,
                         shown.available);
        right -= w + 12;
        // Long quantities can use up the whole line; the name then gets no width instead of a
        // negative one.
        const int room = std::max(0, right - box.left());
        painter.setFont(name);
        painter.setPen(colors.onSurface);
        painter.drawText(QRect(box.left(), y, room, line), Qt::AlignLeft | Qt::AlignVCenter,
                         elidedLine(shown.warehouse, name, room));
        y += line + lineGap;
    }
    painter.restore();
}

// Draws the button in the rectangle from openRect(), with its own fill and focus ring apart from
// the card's.
void StockItemCard::paintOpen(QPainter &painter, const QRect &rect,
                              const RowPaintState &state) const
{
    const ColorScheme &colors = ThemeHost::current().colors();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect), tokens::controlRadius, tokens::controlRadius);
    // A press wins over a hover and tints more strongly; in neither state is there a fill.
    if (state.pressedPart == 0 || state.hoveredPart == 0)
        painter.fillPath(shape,
                         color::withOpacity(colors.primary, state.pressedPart == 0 ? 0.12 : 0.08));
    const QFont label = fontOf(TextRole::labelLarge);
    const QRect inside = rect.adjusted(openSidePadding, 0, -stockCardGap, 0);
    const QRectF chevron(inside.right() - openChevronSize + 1,
                         inside.center().y() + 0.5 - openChevronSize / 2.0, openChevronSize,
                         openChevronSize);
    painter.setFont(label);
    painter.setPen(colors.primary);
    // With the uncapped width from openRect() this comes to just the label's width: for 82 the
    // inside starts at 12 and the chevron at 56, so 56 - 4 - 12 = 40. The label is shortened only
    // when the button was cut to a narrow card.
    const int room = std::max(0, int(chevron.left()) - 4 - inside.left());
    painter.drawText(QRect(inside.left(), inside.top(), room, inside.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     elidedLine(m_l10n->stockListOpen(), label, room));
    paintIcon(painter, chevron, glyph::chevronRight, openChevronSize, colors.primary);
    painter.restore();
    // Drawn after restore(), so the ring does not inherit the pen and font set for the label.
    if (state.focusedPart == 0)
        paintPartFocusRing(painter, rect, tokens::controlRadius);
}

// Reads the row in the order it is drawn, with the balances only while they are unfolded. The
// state icon and the open button are not part of the text.
QString StockItemCard::accessibleText(const StockItemRow &row) const
{
    QStringList parts{row.item.name, row.item.code};
    if (row.item.uom)
        parts.append(*row.item.uom);
    if (row.expandable && row.expanded) {
        const StockBalancesLook &look = row.balances;
        if (look.phase == StockBalancesLook::Phase::failed) {
            parts.append(look.errorTitle);
            if (look.errorMessage)
                parts.append(*look.errorMessage);
        } else if (look.phase == StockBalancesLook::Phase::loaded && look.balances.isEmpty()) {
            parts.append(m_l10n->stockListNotStocked());
        } else {
            // Also reached while the balances load; it then adds only those the row already holds,
            // and nothing when there are none.
            for (const StockBalance &balance : look.balances) {
                const BalanceLine line = balanceLine(balance, row.item.uom);
                parts.append(
                    line.warehouse + QLatin1Char(' ') + line.available +
                    (line.reserved.isEmpty() ? QString() : QLatin1Char(' ') + line.reserved));
            }
        }
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace tavrik
