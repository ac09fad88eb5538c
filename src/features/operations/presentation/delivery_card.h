#pragma once

#include "core/design/lists/list_row_painter.h"
#include "core/status/status_intent.h"
#include "features/operations/domain/delivery.h"

#include <functional>
#include <optional>

namespace tavrik {

// A delivery as a row of the delivery list, collapsed or expanded.
struct DeliveryRow
{
    NotificationDelivery delivery;
    bool expanded = false;

    friend bool operator==(const DeliveryRow &, const DeliveryRow &) = default;
};

// The colour of a delivery status: success, warning, danger, or none for the muted text.
std::optional<StatusIntent> deliveryStatusIntent(const QString &status);

// The painted card of a delivery: the event on one line, the recipient and channel under it and
// the status at the end, in its colour, as sent. The status keeps its width up to its share of
// the card (textRoom), the event the rest; what is cut is whole in the card's tool tip. An
// expanded card leaves room under them for the details the screen lays over it (their height
// comes from detailHeight).
class DeliveryCard : public ListRowPainter<DeliveryRow>
{
public:
    using DetailHeight = std::function<int(const QString &name, int width)>;

    explicit DeliveryCard(DetailHeight detailHeight);

    int height(const DeliveryRow &row, int width) const override;
    void paint(QPainter &painter, const QRect &rect, const DeliveryRow &row,
               const RowPaintState &state) const override;
    QString accessibleText(const DeliveryRow &row) const override;
    QString toolTip(const DeliveryRow &row, const QRect &rect) const override;

    static QString subtitleOf(const NotificationDelivery &delivery);
    // The height of the event, recipient and status part, inside the card's padding.
    static int headerHeight();

private:
    // Where the event, the recipient line and the status go in a card's content.
    struct Layout
    {
        QRectF title;
        QRectF subtitle;
        QRectF status;
    };
    static Layout layOut(const NotificationDelivery &delivery, const QRect &content);

    DetailHeight m_detailHeight;
};

} // namespace tavrik
