#pragma once

#include "core/status/status_intent.h"
#include "features/orders/domain/sales_order.h"

#include <QWidget>

namespace tavrik {

// What the stock reservation block says of an order in its chip: written off to the shop for
// an order to deliver (with or without billing), else reserved. The same in every language.
struct StockReservationChip
{
    QString label;
    StatusIntent intent;
};
StockReservationChip stockReservationChipOf(SalesOrderStatus status);

// The order's stock reservation block: a fixed statement (in Russian in every language) that
// stock and sheet offcuts are set aside for the order, with the chip above. It reads nothing.
class OrderStockReservationSection : public QWidget
{
    Q_OBJECT
public:
    explicit OrderStockReservationSection(const SalesOrder &order, QWidget *parent = nullptr);
};

} // namespace tavrik
