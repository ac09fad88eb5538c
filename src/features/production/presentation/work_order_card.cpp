/*
 * Measures and paints a work order as a list row, and words it for accessibility. setContext() has
 * to come first, since the texts, the formats and the time used for lateness come from it.
 * height() and paint() both start from layOut(), then add up the same blocks from top to bottom,
 * so a change of spacing in one has to be made in the other. The measured widths, date texts and
 * lateness are cached across rows: setContext() clears them all, followTheme() those that depend
 * on fonts.
 */
#include "features/production/presentation/work_order_card.h"

#include "core/design/controls/status_chip.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/painted_text.h"
#include "core/design/theme/status_colors.h"
#include "core/design/theme/theme_host.h"
#include "features/production/presentation/work_order_progress_bar.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {

constexpr int padding = 16;
constexpr int gap = 8;
constexpr int barHeight = 6;
constexpr int factIconSize = 14;
constexpr int factIconGap = 4;
constexpr int factSpacing = 16;
constexpr int factLineGap = 4;
constexpr int titleMaxLines = 2;

// Rounded up to whole pixels, so a line of 19.2 takes 20 and isn't cut off; measuring and painting
// share this rounding.
int lineHeight(TextRole role)
{
    return static_cast<int>(std::ceil(ThemeHost::current().lineHeight(role)));
}

// A theme without status colours of its own gets the standard ones for its brightness.
QColor danger()
{
    const AppTheme &theme = ThemeHost::current();
    return theme.statusColorsExtension()
        .value_or(StatusColors::of(theme.brightness()))
        .forIntent(StatusIntent::danger);
}

} // namespace

void WorkOrderCard::setContext(std::shared_ptr<const AppLocalizations> l10n, QDateTime now)
{
    // The texts must not be null: the next line reads their locale, so this assignment also has to
    // come before it.
    m_l10n = std::move(l10n);
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    m_now = std::move(now);
    // The chip widths and date texts belong to the old language, the lateness to the old time;
    // none of them may outlive this call.
    m_chipWidths.clear();
    m_dateTexts.clear();
    m_lateness.clear();
}

namespace {

// A date by its day and time of day as it was read, without converting it through the time
// zone, and how it was read (local, UTC or a fixed offset); `extra` tells more apart.
std::pair<qint64, int> dateKey(const QDateTime &at, int extra)
{
    // Asked only of dates with a fixed offset, as for a local date the offset would have to be
    // worked out from the time zone.
    const int offset = at.timeSpec() == Qt::OffsetFromUTC ? at.offsetFromUtc() : 0;
    // The first number counts milliseconds, 86,400,000 to a day, so 10:30 adds 37,800,000 to its
    // day's start. In the second, `extra` has the lowest six bits, the time spec the next two and
    // the offset the rest; `extra` therefore has to stay below 64 or it would run into the spec.
    return {at.date().toJulianDay() * 86'400'000LL + at.time().msecsSinceStartOfDay(),
            (offset << 8) ^ (static_cast<int>(at.timeSpec()) << 6) ^ extra};
}

} // namespace

bool WorkOrderCard::isLate(const WorkOrder &order) const
{
    // Without a planned finish there is nothing to build a key from, so the order is asked
    // directly.
    if (!order.plannedEndDate)
        return order.isLateAt(m_now);
    // Two orders with the same finish share an answer only if their state and date-only flag agree
    // too. Doubling the state leaves the lowest bit for the flag: state 3 gives 7 for a date only
    // and 6 for a date with a time. The current time isn't in the key, because setContext()
    // empties the cache when it changes.
    const DateKey key =
        dateKey(order.plannedEndDate->at,
                static_cast<int>(order.status) * 2 + (order.plannedEndDate->dateOnly ? 1 : 0));
    auto it = m_lateness.constFind(key);
    if (it == m_lateness.constEnd())
        it = m_lateness.insert(key, order.isLateAt(m_now));
    return *it;
}

QString WorkOrderCard::plannedText(const LooseDate &date) const
{
    const DateKey key = dateKey(date.at, 0);
    auto it = m_dateTexts.constFind(key);
    if (it == m_dateTexts.constEnd())
        it = m_dateTexts.insert(key, m_formats->monthDay(date.at));
    return *it;
}

// Called at the start of each layout, so a change of theme needs no notification. The title font
// is the one compared; when it differs, the fact font and the chip widths are renewed along with
// it.
void WorkOrderCard::followTheme() const
{
    const QFont title = ThemeHost::current().font(TextRole::titleMedium);
    if (title == m_titleFont)
        return;
    // Another theme or text scale: what was measured no longer holds.
    m_titleFont = title;
    m_titleFit = TextFit(title);
    m_factFit = TextFit(ThemeHost::current().font(TextRole::labelSmall));
    m_chipWidths.clear();
}

// Relies on followTheme() having run, as it has in layOut(); otherwise a width measured in the old
// font could be returned.
int WorkOrderCard::chipWidth(WorkOrderStatus status) const
{
    const int key = static_cast<int>(status);
    auto it = m_chipWidths.constFind(key);
    if (it == m_chipWidths.constEnd())
        it = m_chipWidths.insert(
            key, StatusChip::sizeFor(workOrderStatusLabel(status, *m_l10n), true).width());
    return *it;
}

// The order here is the order on the row. The name is added unconditionally, so the list is never
// empty, and only the planned finish can be marked as danger.
QList<WorkOrderCard::Fact> WorkOrderCard::facts(const WorkOrder &order) const
{
    QList<Fact> facts;
    if (order.plannedEndDate)
        facts.append({glyph::accessTime, plannedText(*order.plannedEndDate), isLate(order)});
    if (order.originatingDeal && !order.originatingDeal->isEmpty())
        facts.append({glyph::work, *order.originatingDeal});
    facts.append({glyph::localOffer, order.name});
    return facts;
}

QString WorkOrderCard::quantities(const WorkOrder &order) const
{
    return m_formats->decimal(order.producedQty) + QStringLiteral(" / ") +
           m_formats->decimal(order.qty);
}

WorkOrderCard::Layout WorkOrderCard::layOut(const WorkOrder &order, int width) const
{
    followTheme();
    Layout layout;
    // A row 380 wide leaves 348 for the content; beside a chip 90 wide the title then has 348 - 90
    // - 8 = 250. The lower bound of 1 keeps very narrow rows from giving zero or negative widths.
    const int content = std::max(1, width - 2 * padding);
    const int room = std::max(1, content - chipWidth(order.status) - gap);
    layout.titleLines = m_titleFit.fitsOneLine(order.title(), room) ? 1 : titleMaxLines;
    // The facts side by side, wrapping onto further lines.
    const int line = std::max(lineHeight(TextRole::labelSmall), factIconSize);
    qreal x = 0;
    int y = 0;
    for (const Fact &fact : facts(order)) {
        const qreal w = factIconSize + factIconGap + m_factFit.width(fact.text);
        // Two facts with texts 150 wide take 168 each with icon and gap. In a content width of 348
        // the second would start at 184 and end at 352, so it moves to the next line. The test for
        // x > 0 lets a fact wider than the row stay where it is instead of leaving an empty line
        // above it.
        if (x > 0 && x + w > content) {
            x = 0;
            y += line + factLineGap;
        }
        layout.factPlaces.append(QPointF(x, y));
        x += w + factSpacing;
    }
    // y is the top of the last line, so that line's own height is still to be added.
    layout.factsHeight = y + line;
    return layout;
}

// Adds up the blocks that paint() draws, in the same order; the overdue line takes space only on a
// late order, so a row's height can change with the time given to setContext().
int WorkOrderCard::height(const WorkOrder &order, int width) const
{
    const Layout layout = layOut(order, width);
    int height = padding + layout.titleLines * lineHeight(TextRole::titleMedium);
    height += gap + std::max(barHeight, lineHeight(TextRole::labelMedium));
    height += gap + layout.factsHeight;
    if (isLate(order))
        height += gap + lineHeight(TextRole::labelSmall);
    return height + padding;
}

void WorkOrderCard::paint(QPainter &painter, const QRect &rect, const WorkOrder &order,
                          const RowPaintState &state) const
{
    const Layout layout = layOut(order, rect.width());
    const bool late = isLate(order);
    paintRowCard(painter, rect, state, [&](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        const QString status = workOrderStatusLabel(order.status, *m_l10n);
        const QSize chip = StatusChip::sizeFor(status, true);
        // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1.
        // With content from 16 to 363 a chip 90 wide starts at 274 and covers pixel 363 as its
        // last.
        StatusChip::paint(
            p,
            QRectF(content.right() - chip.width() + 1, content.top(), chip.width(), chip.height()),
            status, intentOf(order.status), true);

        // The title: two lines at most, broken inside a word too long for a line, the last one
        // shown ending in an ellipsis when text is left over.
        const int titleLine = lineHeight(TextRole::titleMedium);
        const int titleWidth = std::max(1, content.width() - chip.width() - gap);
        p.setFont(theme.font(TextRole::titleMedium));
        p.setPen(theme.colors().onSurface);
        const QString title = order.title();
        const QStringList lines = wrappedLines(title, p.font(), titleWidth, layout.titleLines);
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRect(content.left(), content.top() + i * titleLine, titleWidth, titleLine),
                       Qt::AlignLeft | Qt::AlignVCenter, lines[i].trimmed());
        // Moves on by the lines reserved in the layout, not by those drawn, so the blocks below
        // stay where height() counted them.
        int y = content.top() + layout.titleLines * titleLine + gap;

        // The progress bar and the quantities beside it.
        const int barRow = std::max(barHeight, lineHeight(TextRole::labelMedium));
        p.setFont(theme.font(TextRole::labelMedium));
        const QString qty = quantities(order);
        const int qtyWidth = static_cast<int>(std::ceil(textAdvance(qty, p.font())));
        // The bar gets what the quantities leave, less 12 for the space between, and never a
        // negative width. It is centred in its row: in a row 16 high it starts 5 below the top.
        WorkOrderProgressBar::paint(p,
                                    QRectF(content.left(), y + (barRow - barHeight) / 2.0,
                                           std::max(0, content.width() - qtyWidth - 12), barHeight),
                                    order.progress(), late);
        p.setPen(theme.colors().onSurfaceVariant);
        p.drawText(QRect(content.right() - qtyWidth, y, qtyWidth + 1, barRow),
                   Qt::AlignRight | Qt::AlignVCenter, qty);
        y += barRow + gap;

        // The facts.
        p.setFont(theme.font(TextRole::labelSmall));
        const int factLine = std::max(lineHeight(TextRole::labelSmall), factIconSize);
        const QList<Fact> shownFacts = facts(order);
        for (int i = 0; i < shownFacts.size(); ++i) {
            const Fact &fact = shownFacts[i];
            // The places were recorded in the order facts() returns, so the same index fits both
            // lists; they are relative to the block and are moved here to its corner.
            const QPointF at = layout.factPlaces.value(i) + QPointF(content.left(), y);
            const QColor iconColour = fact.danger ? danger() : theme.colors().outline;
            const QColor textColour = fact.danger ? danger() : theme.colors().onSurface;
            paintIcon(p,
                      QRectF(at.x(), at.y() + (factLine - factIconSize) / 2.0, factIconSize,
                             factIconSize),
                      fact.icon, factIconSize, iconColour);
            const qreal textLeft = at.x() + factIconSize + factIconGap;
            p.setPen(textColour);
            // A fact too wide for a line of its own is cut with an ellipsis at the content's right
            // edge.
            p.drawText(
                QRectF(textLeft, at.y(), std::max(0.0, content.right() + 1 - textLeft), factLine),
                Qt::AlignLeft | Qt::AlignVCenter,
                elidedLine(fact.text, p.font(), content.right() + 1 - textLeft));
        }
        y += layout.factsHeight;
        if (late) {
            y += gap;
            p.setPen(danger());
            p.drawText(QRect(content.left(), y, content.width(), lineHeight(TextRole::labelSmall)),
                       Qt::AlignLeft | Qt::AlignVCenter, m_l10n->productionOverdue());
        }
    });
}

QString WorkOrderCard::accessibleText(const WorkOrder &order) const
{
    QStringList parts{order.title(), workOrderStatusLabel(order.status, *m_l10n),
                      quantities(order)};
    for (const Fact &fact : facts(order))
        parts.append(fact.text);
    // The danger colour can't be heard, so lateness is put into words here as it is on the row.
    if (isLate(order))
        parts.append(m_l10n->productionOverdue());
    return parts.join(QStringLiteral(", "));
}

} // namespace tavrik
