#include "features/operations/presentation/delivery_card.h"

#include "core/design/lists/row_card.h"
#include "core/design/theme/design_tokens.h"
#include "core/design/theme/painted_text.h"
#include "core/design/theme/theme_host.h"

#include <QPainter>

#include <cmath>

namespace tavrik {

namespace {
constexpr int subtitleGap = 4;
constexpr int statusGap = 12;
} // namespace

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

QString DeliveryCard::subtitleOf(const NotificationDelivery &delivery)
{
    return delivery.recipientUser + QStringLiteral(" · ") + delivery.channel.value_or(QString());
}

int DeliveryCard::headerHeight()
{
    const AppTheme &theme = ThemeHost::current();
    return static_cast<int>(std::ceil(theme.lineHeight(TextRole::titleMedium) + subtitleGap +
                                      theme.lineHeight(TextRole::bodyMedium)));
}

int DeliveryCard::height(const DeliveryRow &row, int width) const
{
    int height = 2 * tokens::cardPadding + headerHeight();
    if (row.expanded && m_detailHeight)
        height += m_detailHeight(row.delivery.name, width);
    return height;
}

void DeliveryCard::paint(QPainter &painter, const QRect &rect, const DeliveryRow &row,
                         const RowPaintState &state) const
{
    paintRowCard(painter, rect, state, [&row](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        const NotificationDelivery &delivery = row.delivery;
        const QFont statusFont = theme.font(TextRole::labelSmall);
        const int statusWidth =
            static_cast<int>(std::ceil(textAdvance(delivery.status, statusFont)));
        const std::optional<StatusIntent> intent = deliveryStatusIntent(delivery.status);
        const QColor statusColour =
            intent ? theme.statusColors().forIntent(*intent) : theme.colors().onSurfaceVariant;
        const double titleLine = theme.lineHeight(TextRole::titleMedium);
        p.setFont(statusFont);
        p.setPen(statusColour);
        p.drawText(QRectF(content.right() - statusWidth, content.top(), statusWidth + 1, titleLine),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, delivery.status);

        const int textWidth = std::max(content.width() - statusWidth - statusGap, 1);
        const QFont titleFont = theme.font(TextRole::titleMedium);
        p.setFont(titleFont);
        p.setPen(theme.components().defaultText);
        p.drawText(QRectF(content.left(), content.top(), textWidth, titleLine),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   elidedLine(delivery.event, titleFont, textWidth));
        const QFont subtitleFont = theme.font(TextRole::bodyMedium);
        p.setFont(subtitleFont);
        p.setPen(theme.colors().onSurfaceVariant);
        p.drawText(QRectF(content.left(), content.top() + titleLine + subtitleGap, content.width(),
                          theme.lineHeight(TextRole::bodyMedium)),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   elidedLine(subtitleOf(delivery), subtitleFont, content.width()));
    });
}

QString DeliveryCard::accessibleText(const DeliveryRow &row) const
{
    return row.delivery.event + QStringLiteral(", ") + subtitleOf(row.delivery) +
           QStringLiteral(", ") + row.delivery.status;
}

} // namespace tavrik
