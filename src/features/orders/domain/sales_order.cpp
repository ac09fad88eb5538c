/*
 * Reads one order row field by field into a default order, and tells whether its promised delivery
 * is overdue. A figure or text that can't be read falls back to that field's own default, while a
 * status of another JSON type throws and no order comes back. The lateness check works on the
 * parsed date and status, with the time given by its caller.
 */
#include "features/orders/domain/sales_order.h"

#include "core/api/json_type_error.h"
#include "core/json/loose_json.h"

#include <limits>

namespace tavrik {

namespace {

std::optional<QString> statusText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonTypeError("A sales order's status is not a text.");
    return value.toString();
}

// A total the server left out is 0; one it sent that is no amount (a text such as "2 150 000",
// an object) is not known: NaN, which every money form shows as "—", never as 0 ₸.
double totalOf(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    return looseNumber(value).value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace

SalesOrder SalesOrder::fromJson(const QJsonObject &row)
{
    SalesOrder order;
    order.name = looseText(row.value(QLatin1String("name"))).value_or(QString());
    order.customer = looseText(row.value(QLatin1String("customer"))).value_or(QString());
    // An absent, null or unknown status text becomes draft, which the lateness check treats as
    // open.
    order.status = salesOrderStatusFromWire(statusText(row.value(QLatin1String("status"))));
    order.transactionDate = looseDate(row.value(QLatin1String("transaction_date")));
    order.deliveryDate = looseDate(row.value(QLatin1String("delivery_date")));
    order.grandTotal = totalOf(row.value(QLatin1String("grand_total")));
    order.perDelivered = looseNumber(row.value(QLatin1String("per_delivered"))).value_or(0);
    order.stateText = looseText(row.value(QLatin1String("tavrik_state")));
    order.advancePaid = looseNumber(row.value(QLatin1String("advance_paid"))).value_or(0);
    return order;
}

bool SalesOrder::isLateAt(const QDateTime &now) const
{
    if (!deliveryDate)
        return false;
    if (status == SalesOrderStatus::completed || status == SalesOrderStatus::closed ||
        status == SalesOrderStatus::cancelled)
        return false;
    // A bare 10 May turns late at the first instant of 11 May, so equality counts here; a delivery
    // with a time is still punctual at that exact moment.
    if (deliveryDate->dateOnly)
        return now >= deliveryDate->at.date().addDays(1).startOfDay();
    return now > deliveryDate->at;
}

} // namespace tavrik
