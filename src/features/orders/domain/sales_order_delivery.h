#pragma once

#include "core/json/loose_date.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

// One line of a delivery note. Lines are equal when all four fields are.
struct SalesOrderDeliveryItem
{
    std::optional<QString> itemCode;
    std::optional<QString> itemName;
    double qty = 0;
    std::optional<QString> uom;

    friend bool operator==(const SalesOrderDeliveryItem &,
                           const SalesOrderDeliveryItem &) = default;
};

size_t qHash(const SalesOrderDeliveryItem &item, size_t seed = 0);

// One delivery note of an order. Two are the same when their names are. The reader is strict
// where the server's types are fixed: a present `name`, `status`, `items`, or a line's
// `item_code`, `item_name` or `uom` of another JSON type fails the read with JsonTypeError.
struct SalesOrderDelivery
{
    QString name;
    std::optional<LooseDate> postingDate;
    std::optional<QString> status; // shown as the server wrote it
    double grandTotal = 0;
    QList<SalesOrderDeliveryItem> items;

    static SalesOrderDelivery fromJson(const QJsonObject &row);

    friend bool operator==(const SalesOrderDelivery &a, const SalesOrderDelivery &b)
    {
        return a.name == b.name;
    }
};

} // namespace tavrik
