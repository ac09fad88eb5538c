/*
 * Measures, paints and describes the card of one delivery: the event and status on the first line,
 * the recipient and channel below. paint and toolTip both take their rectangles from layOut, so
 * the tooltip judges the same room the text was drawn in. headerHeight adds up the same line
 * heights and gap as layOut, and the two must change together, or the text would no longer fit the
 * height given to the row.
 */
#include "features/operations/presentation/delivery_card.h"

#include "core/design/lists/row_card.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/painted_text.h"
#include "core/design/theme/text_room.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {
constexpr int subtitleGap = 4;
constexpr int statusGap = 12;
} // namespace

// "Pending", "Cancelled" and unknown statuses have no intent; paint then draws them in the neutral
// onSurfaceVariant colour.
std::optional<StatusIntent> deliveryStatusIntent(const QString &status)
{
    if (status == QLatin1String("Sent"))
        return StatusIntent::success;
    if (status == QLatin1String("Retrying"))
        return StatusIntent::warning;
    if (status == QLatin1String("Failed") || status == QLatin1String("Dead Letter"))
        return StatusIntent::danger;
    return std::nullopt;
}

DeliveryCard::DeliveryCard(DetailHeight detailHeight)
    : m_detailHeight(std::move(detailHeight))
{
}

// The separator stays even when there is no channel, so the text then ends in " · ".
QString DeliveryCard::subtitleOf(const NotificationDelivery &delivery)
{
    return delivery.recipientUser + QStringLiteral(" · ") + delivery.channel.value_or(QString());
}

int DeliveryCard::headerHeight()
{
    // The line heights can be fractions, so the sum is rounded up once at the end: 22.4 + 4 + 19.3
    // = 45.7 gives 46.
    const AppTheme &theme = ThemeHost::current();
    return static_cast<int>(std::ceil(theme.lineHeight(TextRole::titleMedium) + subtitleGap +
                                      theme.lineHeight(TextRole::bodyMedium)));
}

int DeliveryCard::height(const DeliveryRow &row, int width) const
{
    int height = 2 * tokens::cardPadding + headerHeight();
    // The detail's height is asked for by the delivery's name and only while the row is expanded.
    // It gets the width of the whole row, with the card's padding still in it.
    if (row.expanded && m_detailHeight)
        height += m_detailHeight(row.delivery.name, width);
    return height;
}

DeliveryCard::Layout DeliveryCard::layOut(const NotificationDelivery &delivery,
                                          const QRect &content)
{
    const AppTheme &theme = ThemeHost::current();
    // The status's full width is rounded up and offered to the split, which shares the first line
    // between it and the title. The subtitle has its line to itself and takes the full width.
    const int statusWanted =
        static_cast<int>(std::ceil(textAdvance(delivery.status, theme.font(TextRole::labelSmall))));
    const textRoom::Split room = textRoom::split(content.width(), statusWanted, statusGap);
    const double titleLine = theme.lineHeight(TextRole::titleMedium);
    // The title keeps at least 1 px, so its rectangle stays valid on a very narrow card.
    // QRect::right() is the last pixel inside, one less than left plus width, hence the + 1 for
    // the status: with left 0, width 100 and 40 px of room it starts at 59, is 41 wide and ends at
    // 100.
    return {QRectF(content.left(), content.top(), std::max(room.text, 1), titleLine),
            QRectF(content.left(), content.top() + titleLine + subtitleGap, content.width(),
                   theme.lineHeight(TextRole::bodyMedium)),
            QRectF(content.right() - room.state, content.top(), room.state + 1, titleLine)};
}

void DeliveryCard::paint(QPainter &painter, const QRect &rect, const DeliveryRow &row,
                         const RowPaintState &state) const
{
    paintRowCard(painter, rect, state, [&row](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        const NotificationDelivery &delivery = row.delivery;
        const Layout layout = layOut(delivery, content);
        const std::optional<StatusIntent> intent = deliveryStatusIntent(delivery.status);
        // The font set on the painter is also the one the text is cut with; with two different
        // fonts the ellipsis would come too early or too late.
        const QFont statusFont = theme.font(TextRole::labelSmall);
        p.setFont(statusFont);
        p.setPen(intent ? theme.statusColors().forIntent(*intent)
                        : theme.colors().onSurfaceVariant);
        p.drawText(layout.status, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   elidedLine(delivery.status, statusFont, layout.status.width()));

        const QFont titleFont = theme.font(TextRole::titleMedium);
        p.setFont(titleFont);
        p.setPen(theme.components().defaultText);
        p.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   elidedLine(delivery.event, titleFont, layout.title.width()));
        const QFont subtitleFont = theme.font(TextRole::bodyMedium);
        p.setFont(subtitleFont);
        p.setPen(theme.colors().onSurfaceVariant);
        p.drawText(layout.subtitle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   elidedLine(subtitleOf(delivery), subtitleFont, layout.subtitle.width()));
    });
}

QString DeliveryCard::toolTip(const DeliveryRow &row, const QRect &rect) const
{
    const NotificationDelivery &delivery = row.delivery;
    const int padding = tokens::cardPadding;
    // The padding is taken off by hand here and has to match the content rectangle that
    // paintRowCard hands to paint. Only the top, left, right and width matter to layOut, so an
    // expanded row gives the same result.
    const Layout layout = layOut(delivery, rect.adjusted(padding, padding, -padding, -padding));
    const auto cut = [](const QString &text, TextRole role, const QRectF &room) {
        // Half a pixel of overflow is tolerated: in 100 px of room, 100.4 still fits and 100.6
        // counts as cut.
        return textAdvance(text, ThemeHost::current().font(role)) > room.width() + 0.5;
    };
    // No tooltip while all three texts fit. As soon as one is cut, all three are shown in full,
    // one to a line.
    if (!cut(delivery.event, TextRole::titleMedium, layout.title) &&
        !cut(subtitleOf(delivery), TextRole::bodyMedium, layout.subtitle) &&
        !cut(delivery.status, TextRole::labelSmall, layout.status))
        return {};
    return QStringList{delivery.event, subtitleOf(delivery), delivery.status}.join(
        QLatin1Char('\n'));
}

QString DeliveryCard::accessibleText(const DeliveryRow &row) const
{
    // Built from the full texts, not the cut ones, and it names the status in words, since its
    // colour can't be heard.
    return row.delivery.event + QStringLiteral(", ") + subtitleOf(row.delivery) +
           QStringLiteral(", ") + row.delivery.status;
}

} // namespace tavrik
