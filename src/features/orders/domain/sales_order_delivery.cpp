#include "features/orders/domain/sales_order_delivery.h"

#include "core/api/json_type_error.h"
#include "core/json/loose_json.h"

#include <QJsonArray>

namespace tavrik {

namespace {

// A text taken as sent, or none when absent or null; another type fails the read.
std::optional<QString> strictOptionalText(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonTypeError(std::string("A delivery's \"") + key + "\" is not a text.");
    return value.toString();
}

// A figure, sent as a number or a text; 0 when nothing parses (a flag, a list or an object is
// no number).
double quantityOf(const QJsonValue &value)
{
    return looseNumber(value).value_or(0);
}

SalesOrderDeliveryItem itemOf(const QJsonObject &row)
{
    return {strictOptionalText(row, "item_code"), strictOptionalText(row, "item_name"),
            quantityOf(row.value(QLatin1String("qty"))), strictOptionalText(row, "uom")};
}

QList<SalesOrderDeliveryItem> itemsOf(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw JsonTypeError("A delivery's \"items\" is not a list.");
    QList<SalesOrderDeliveryItem> items;
    for (const QJsonValue &item : value.toArray()) {
        if (item.isObject())
            items.append(itemOf(item.toObject()));
    }
    return items;
}

} // namespace

size_t qHash(const SalesOrderDeliveryItem &item, size_t seed)
{
    return qHashMulti(seed, item.itemCode.value_or(QString()), item.itemName.value_or(QString()),
                      item.qty, item.uom.value_or(QString()));
}

SalesOrderDelivery SalesOrderDelivery::fromJson(const QJsonObject &row)
{
    SalesOrderDelivery delivery;
    delivery.name = strictOptionalText(row, "name").value_or(QString());
    delivery.postingDate = looseDate(row.value(QLatin1String("posting_date")));
    delivery.status = strictOptionalText(row, "status");
    delivery.grandTotal = looseNumber(row.value(QLatin1String("grand_total"))).value_or(0);
    delivery.items = itemsOf(row.value(QLatin1String("items")));
    return delivery;
}

} // namespace tavrik
