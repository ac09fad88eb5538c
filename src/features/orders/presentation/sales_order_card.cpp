/*
 * Measures and paints one sales order as a list row, and gives the list that row's pressable part
 * and spoken text. height() and paint() walk the same blocks in the same order (title, order name,
 * amount, dates, button), so a change to one must be made in the other. setContext() has to run
 * before a row is measured or painted, since the texts and formats it stores are dereferenced
 * directly. The title's line count rests on measurements cached in mutable members, which
 * chipWidth() renews when the title font changes. Whether a start is running is asked through the
 * busy check, by order name.
 */
#include "features/orders/presentation/sales_order_card.h"

#include "core/design/controls/status_chip.h"
#include "core/design/lists/row_button.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/glyphs.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/painted_text.h"
#include "core/design/theme/status_colors.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {

constexpr int padding = 16;
constexpr int gap = 8;
constexpr int smallGap = 2;
constexpr int dateIconSize = 14;
constexpr int titleMaxLines = 2;

// Rounded up to whole pixels, so a height of 19.2 counts as 20 and stacked blocks do not cut into
// each other.
int lineHeight(TextRole role)
{
    return static_cast<int>(std::ceil(ThemeHost::current().lineHeight(role)));
}

QColor statusColour(StatusIntent intent)
{
    const AppTheme &theme = ThemeHost::current();
    // A theme without its own status colours falls back to the standard set for its brightness.
    const StatusColors colours =
        theme.statusColorsExtension().value_or(StatusColors::of(theme.brightness()));
    return colours.forIntent(intent);
}

} // namespace

void SalesOrderCard::setContext(std::shared_ptr<const AppLocalizations> l10n, QDateTime now)
{
    m_l10n = std::move(l10n);
    // Read from the member, as the parameter was moved from on the line before.
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    m_now = std::move(now);
    // The widths were measured from labels in the previous language.
    m_chipWidths.clear();
}

// An order without a customer is titled by its own name; height(), paint() and accessibleText()
// then leave out the separate name line, so the name is not given twice.
QString SalesOrderCard::title(const SalesOrder &order) const
{
    return order.customer.isEmpty() ? order.name : order.customer;
}

std::optional<QString> SalesOrderCard::deliveredShare(const SalesOrder &order) const
{
    // Nothing delivered gives no text at all; otherwise the share is rounded to a whole number,
    // 66.67 becoming 67.
    if (order.perDelivered <= 0)
        return std::nullopt;
    return m_l10n->orderDeliveredShare(m_formats->decimal(std::round(order.perDelivered)));
}

QStringList SalesOrderCard::dates(const SalesOrder &order) const
{
    // The order date goes first and the delivery date last; paint() relies on this to tell which
    // text is the delivery.
    QStringList texts;
    if (order.transactionDate)
        texts.append(m_l10n->orderDateOn(m_formats->monthDay(order.transactionDate->at)));
    if (order.deliveryDate)
        texts.append(m_l10n->orderDeliveryOn(m_formats->monthDay(order.deliveryDate->at)));
    return texts;
}

// Besides returning the cached width of the status chip, this brings m_titleFit up to the current
// title font, so it must run before m_titleFit is used.
int SalesOrderCard::chipWidth(SalesOrderStatus status) const
{
    const QFont title = ThemeHost::current().font(TextRole::titleMedium);
    if (title != m_titleFit.font()) {
        // Another theme or text scale: what was measured no longer holds.
        m_titleFit = TextFit(title);
        m_chipWidths.clear();
    }
    const int key = static_cast<int>(status);
    auto it = m_chipWidths.constFind(key);
    if (it == m_chipWidths.constEnd())
        it = m_chipWidths.insert(
            key, StatusChip::sizeFor(salesOrderStatusLabel(status, *m_l10n), true).width());
    return *it;
}

int SalesOrderCard::titleLines(const SalesOrder &order, int width) const
{
    // The chip shares the title's row: a 400 px row with a 90 px chip leaves 400 - 32 - 90 - 8 =
    // 270 px. The floor of 1 keeps the room positive on a very narrow row. The chipWidth() call
    // here also refreshes m_titleFit for the next line.
    const int room = std::max(1, width - 2 * padding - chipWidth(order.status) - gap);
    return m_titleFit.fitsOneLine(title(order), room) ? 1 : titleMaxLines;
}

// With line heights of 24 (title), 16 (name), 24 (amount) and 16 (dates), a one-line title and all
// blocks present, the sum is 16 + 24 + 18 + 32 + 24 + 8 + button + 16, that is 138 plus the
// button's height. An absent name or date line takes its gap away with it.
int SalesOrderCard::height(const SalesOrder &order, int width) const
{
    int height = padding + titleLines(order, width) * lineHeight(TextRole::titleMedium);
    if (!order.customer.isEmpty())
        height += smallGap + lineHeight(TextRole::bodySmall);
    height += gap + lineHeight(TextRole::bodyLarge);
    if (order.transactionDate || order.deliveryDate)
        height += gap + lineHeight(TextRole::labelSmall);
    height += gap + RowButton::height;
    return height + padding;
}

// Used both for the pressable part and for painting, so the press area and the drawn button
// coincide.
QRect SalesOrderCard::buttonRect(const QRect &rect) const
{
    const QRect content = rect.marginsRemoved({padding, padding, padding, padding});
    const QSize size = RowButton::sizeFor(m_l10n->orderStartProduction());
    // A label too long for the card narrows the button to the content width instead of letting it
    // run past the left padding.
    const int width = std::min(size.width(), content.width());
    // QRect::right() and bottom() are the last pixel inside, hence the + 1: in a 400 px row
    // starting at 0 the content ends at 383, and a 150 px button covers 234 to 383.
    return {content.right() - width + 1, content.bottom() - size.height() + 1, width,
            size.height()};
}

QList<RowPart> SalesOrderCard::parts(const SalesOrder &order, const QRect &rect) const
{
    // The check may not have been set, and calling an empty std::function throws; without one no
    // row is busy.
    const bool busy = m_isBusy && m_isBusy(order.name);
    // The id 0 must match the one given to RowButton::lookOf() in paint().
    return {RowPart{0, buttonRect(rect), m_l10n->orderStartProduction(), !busy}};
}

// Draws with the font and pen already set on the painter, so the caller sets both first.
void SalesOrderCard::paintTitle(QPainter &painter, const QRect &box, const QString &text,
                                int lines) const
{
    // Broken at word boundaries, or inside a word too long for a line; the last line that
    // is shown ends in an ellipsis when text is left over.
    const QStringList shown = wrappedLines(text, painter.font(), box.width(), lines);
    const int lineH = lineHeight(TextRole::titleMedium);
    for (int i = 0; i < shown.size(); ++i)
        painter.drawText(QRect(box.left(), box.top() + i * lineH, box.width(), lineH),
                         Qt::AlignLeft | Qt::AlignVCenter, shown[i].trimmed());
}

void SalesOrderCard::paint(QPainter &painter, const QRect &rect, const SalesOrder &order,
                           const RowPaintState &state) const
{
    paintRowCard(painter, rect, state, [&](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        const QString status = salesOrderStatusLabel(order.status, *m_l10n);
        // Measured with the same label and flag as in chipWidth(), so the drawn chip has the width
        // the title was fitted against.
        const QSize chip = StatusChip::sizeFor(status, true);
        StatusChip::paint(
            p,
            QRectF(content.right() - chip.width() + 1, content.top(), chip.width(), chip.height()),
            status, intentOf(order.status), true);
        int y = content.top();
        // Takes the full row width, not the content's, because titleLines() subtracts the padding
        // itself.
        const int titleH = titleLines(order, rect.width()) * lineHeight(TextRole::titleMedium);
        p.setFont(theme.font(TextRole::titleMedium));
        p.setPen(theme.colors().onSurface);
        // Dividing the height by the line height gives the line count back: 48 / 24 = 2.
        paintTitle(p, QRect(content.left(), y, content.width() - chip.width() - gap, titleH),
                   title(order), titleH / lineHeight(TextRole::titleMedium));
        y += titleH;
        if (!order.customer.isEmpty()) {
            y += smallGap;
            p.setFont(theme.font(TextRole::bodySmall));
            p.setPen(theme.colors().onSurfaceVariant);
            const int h = lineHeight(TextRole::bodySmall);
            p.drawText(QRect(content.left(), y, content.width(), h),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       elidedLine(order.name, p.font(), content.width()));
            y += h;
        }
        y += gap;
        // The height comes from the role's plain font, as in height(), although the amount is
        // drawn in a heavier weight.
        const int amountH = lineHeight(TextRole::bodyLarge);
        QFont amountFont = theme.font(TextRole::bodyLarge);
        amountFont.setWeight(QFont::DemiBold);
        p.setFont(amountFont);
        p.setPen(theme.colors().onSurface);
        const QRect amountBox(content.left(), y, content.width(), amountH);
        p.drawText(amountBox, Qt::AlignLeft | Qt::AlignVCenter, m_formats->tenge(order.grandTotal));
        if (const std::optional<QString> share = deliveredShare(order)) {
            p.setFont(theme.font(TextRole::labelMedium));
            // The unrounded share decides the colour.
            p.setPen(order.perDelivered >= 100 ? statusColour(StatusIntent::success)
                                               : theme.colors().onSurfaceVariant);
            // Drawn in the amount's own box, aligned right, so the share adds nothing to the row's
            // height.
            p.drawText(amountBox, Qt::AlignRight | Qt::AlignVCenter, *share);
        }
        y += amountH;
        if (order.transactionDate || order.deliveryDate) {
            y += gap;
            const int h = lineHeight(TextRole::labelSmall);
            p.setFont(theme.font(TextRole::labelSmall));
            int x = content.left();
            const QStringList texts = dates(order);
            for (int i = 0; i < texts.size(); ++i) {
                // dates() puts the delivery last, so with a delivery date the last text is the
                // delivery, even when it is the only one.
                const bool isDelivery = order.deliveryDate && i == texts.size() - 1;
                const bool late = isDelivery && order.isLateAt(m_now);
                const QColor iconColour =
                    late ? statusColour(StatusIntent::danger) : theme.colors().outline;
                const QColor textColour =
                    late ? statusColour(StatusIntent::danger) : theme.colors().onSurface;
                // Centred on the text line with a fractional offset: a 17 px line puts the 14 px
                // icon 1.5 px down.
                paintIcon(p, QRectF(x, y + (h - dateIconSize) / 2.0, dateIconSize, dateIconSize),
                          glyph::accessTime, dateIconSize, iconColour);
                x += dateIconSize + 4;
                // Rounded up, and the box gets one pixel more, so that the last letter is not
                // clipped. From x = 16, a text of 80.3 px counts as 81 and the next icon starts at
                // 16 + 14 + 4 + 81 + 12 = 127.
                const int w = static_cast<int>(std::ceil(textAdvance(texts[i], p.font())));
                p.setPen(textColour);
                p.drawText(QRect(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
                x += w + 12;
            }
        }
    });
    // The button stands outside the card's press: pressing it presses only itself.
    const bool busy = m_isBusy && m_isBusy(order.name);
    RowButton::paint(painter, buttonRect(rect), glyph::precisionManufacturing,
                     m_l10n->orderStartProduction(), RowButton::lookOf(state, 0, busy, m_spin));
}

QString SalesOrderCard::accessibleText(const SalesOrder &order) const
{
    QStringList parts{title(order)};
    if (!order.customer.isEmpty())
        parts.append(order.name);
    parts.append(salesOrderStatusLabel(order.status, *m_l10n));
    parts.append(m_formats->tenge(order.grandTotal));
    if (const std::optional<QString> share = deliveredShare(order))
        parts.append(*share);
    // Appends the date texts one by one; an order without dates adds nothing, so no stray comma is
    // left.
    parts.append(dates(order));
    return parts.join(QStringLiteral(", "));
}

} // namespace tavrik
