#pragma once

#include "core/json/loose_date.h"
#include "features/orders/domain/sales_order_status.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// One sales order as the orders query summarises it. Two orders are the same when their names
// are; an order without a name is kept, with the empty name.
struct SalesOrder
{
    QString name;
    QString customer;
    SalesOrderStatus status = SalesOrderStatus::draft;
    std::optional<LooseDate> transactionDate;
    std::optional<LooseDate> deliveryDate; // the promised delivery
    double grandTotal = 0;                 // in tenge; NaN when what was sent is no amount
    double perDelivered = 0;               // percent delivered, 0 … 100
    std::optional<QString> stateText;      // a free state the server sets, shown over the status
    double advancePaid = 0;

    // A present `status` that is not text fails the read with JsonTypeError.
    static SalesOrder fromJson(const QJsonObject &row);

    // Whether the promised delivery has passed at `now` while the order is open. A date alone
    // lasts through the end of that local day.
    bool isLateAt(const QDateTime &now) const;

    friend bool operator==(const SalesOrder &a, const SalesOrder &b) { return a.name == b.name; }
};

} // namespace tavrik
