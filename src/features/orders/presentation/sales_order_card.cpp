#include "features/orders/presentation/sales_order_card.h"

#include "core/design/controls/status_chip.h"
#include "core/design/lists/row_card.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/icon_painter.h"
#include "core/design/theme/status_colors.h"
#include "core/design/theme/theme_host.h"
#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrik {

namespace {

constexpr int padding = 16;
constexpr int gap = 8;
constexpr int smallGap = 2;
constexpr int dateIconSize = 14;
constexpr char32_t dateIcon = 61398;

int lineHeight(TextRole role)
{
    return static_cast<int>(std::ceil(ThemeHost::current().lineHeight(role)));
}

QColor statusColour(StatusIntent intent)
{
    const AppTheme &theme = ThemeHost::current();
    const StatusColors colours =
        theme.statusColorsExtension().value_or(StatusColors::of(theme.brightness()));
    return colours.forIntent(intent);
}

} // namespace

void SalesOrderCard::setContext(std::shared_ptr<const AppLocalizations> l10n, QDateTime now)
{
    m_l10n = std::move(l10n);
    m_formats = lookupDisplayFormats(m_l10n->localeName());
    m_now = std::move(now);
}

QString SalesOrderCard::title(const SalesOrder &order) const
{
    return order.customer.isEmpty() ? order.name : order.customer;
}

std::optional<QString> SalesOrderCard::deliveredShare(const SalesOrder &order) const
{
    if (order.perDelivered <= 0)
        return std::nullopt;
    return m_l10n->orderDeliveredShare(m_formats->decimal(std::round(order.perDelivered)));
}

QStringList SalesOrderCard::dates(const SalesOrder &order) const
{
    QStringList texts;
    if (order.transactionDate)
        texts.append(m_l10n->orderDateOn(m_formats->monthDay(order.transactionDate->at)));
    if (order.deliveryDate)
        texts.append(m_l10n->orderDeliveryOn(m_formats->monthDay(order.deliveryDate->at)));
    return texts;
}

int SalesOrderCard::titleHeight(const SalesOrder &order, int width) const
{
    const QFont font = ThemeHost::current().font(TextRole::titleMedium);
    const QString status = salesOrderStatusLabel(order.status, *m_l10n);
    const int room =
        std::max(1, width - 2 * padding - StatusChip::sizeFor(status, true).width() - gap);
    const QRectF bounds =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, room, 10000), Qt::TextWordWrap, title(order));
    const int line = lineHeight(TextRole::titleMedium);
    const int lines = std::clamp(
        static_cast<int>(std::ceil(bounds.height() / QFontMetricsF(font).lineSpacing())), 1, 2);
    return lines * line;
}

int SalesOrderCard::height(const SalesOrder &order, int width) const
{
    int height = padding + titleHeight(order, width);
    if (!order.customer.isEmpty())
        height += smallGap + lineHeight(TextRole::bodySmall);
    height += gap + lineHeight(TextRole::bodyLarge);
    if (order.transactionDate || order.deliveryDate)
        height += gap + lineHeight(TextRole::labelSmall);
    return height + padding;
}

void SalesOrderCard::paint(QPainter &painter, const QRect &rect, const SalesOrder &order,
                           const RowPaintState &state) const
{
    const bool selected = m_selected && *m_selected == order.name;
    paintRowCard(painter, rect, state, [&](QPainter &p, const QRect &content) {
        const AppTheme &theme = ThemeHost::current();
        if (selected) {
            // The marked card: the highest surface with a 2 px primary border.
            const QRectF box = QRectF(content).adjusted(-padding, -padding, padding, padding);
            QPainterPath shape;
            shape.addRoundedRect(box, 12, 12);
            p.fillPath(shape, theme.colors().surfaceContainerHighest);
            p.setPen(QPen(theme.colors().primary, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
        }
        const QString status = salesOrderStatusLabel(order.status, *m_l10n);
        const QSize chip = StatusChip::sizeFor(status, true);
        StatusChip::paint(
            p,
            QRectF(content.right() - chip.width() + 1, content.top(), chip.width(), chip.height()),
            status, intentOf(order.status), true);
        int y = content.top();
        const int titleH = titleHeight(order, rect.width());
        p.setFont(theme.font(TextRole::titleMedium));
        p.setPen(theme.colors().onSurface);
        const QRect titleBox(content.left(), y, content.width() - chip.width() - gap, titleH);
        const QString shown = QFontMetricsF(p.font()).elidedText(
            title(order), Qt::ElideRight,
            titleBox.width() * (titleH / lineHeight(TextRole::titleMedium)) - 4);
        p.drawText(titleBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown);
        y += titleH;
        if (!order.customer.isEmpty()) {
            y += smallGap;
            p.setFont(theme.font(TextRole::bodySmall));
            p.setPen(theme.colors().onSurfaceVariant);
            const int h = lineHeight(TextRole::bodySmall);
            p.drawText(
                QRect(content.left(), y, content.width(), h), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(p.font()).elidedText(order.name, Qt::ElideRight, content.width()));
            y += h;
        }
        y += gap;
        const int amountH = lineHeight(TextRole::bodyLarge);
        QFont amountFont = theme.font(TextRole::bodyLarge);
        amountFont.setWeight(QFont::DemiBold);
        p.setFont(amountFont);
        p.setPen(theme.colors().onSurface);
        const QRect amountBox(content.left(), y, content.width(), amountH);
        p.drawText(amountBox, Qt::AlignLeft | Qt::AlignVCenter, m_formats->tenge(order.grandTotal));
        if (const std::optional<QString> share = deliveredShare(order)) {
            p.setFont(theme.font(TextRole::labelMedium));
            p.setPen(order.perDelivered >= 100 ? statusColour(StatusIntent::success)
                                               : theme.colors().onSurfaceVariant);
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
                const bool isDelivery = order.deliveryDate && i == texts.size() - 1;
                const bool late = isDelivery && order.isLateAt(m_now);
                const QColor iconColour =
                    late ? statusColour(StatusIntent::danger) : theme.colors().outline;
                const QColor textColour =
                    late ? statusColour(StatusIntent::danger) : theme.colors().onSurface;
                paintIcon(p, QRectF(x, y + (h - dateIconSize) / 2.0, dateIconSize, dateIconSize),
                          dateIcon, dateIconSize, iconColour);
                x += dateIconSize + 4;
                const int w = static_cast<int>(
                    std::ceil(QFontMetricsF(p.font()).horizontalAdvance(texts[i])));
                p.setPen(textColour);
                p.drawText(QRect(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
                x += w + 12;
            }
        }
    });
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
    parts.append(dates(order));
    return parts.join(QStringLiteral(", "));
}

} // namespace tavrik
