#pragma once

#include "core/json/loose_date.h"
#include "core/status/status_intent.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// How long one shipped item's warranty runs, as the server computed it.
struct OrderWarrantyItem
{
    QString itemCode;
    std::optional<QString> itemName;
    double days = 0; // whole days (truncated); shown through wholeFigure
    std::optional<LooseDate> until;
    bool active = false;

    enum class State { none, active, expired };
    // None below one day or without an end date; else active or expired by the server's flag.
    State state() const;
    QString localizedStatus(const AppLocalizations &l10n) const;
    StatusIntent intent() const;
    // The name when there is one, else the code.
    QString label() const;

    // Strict: `item_code` and `item_name` must be texts, `days` a number and `active` a flag
    // when present; another type fails the read (JsonTypeError).
    static OrderWarrantyItem fromJson(const QJsonObject &json);

    friend bool operator==(const OrderWarrantyItem &, const OrderWarrantyItem &) = default;
};

// The warranty of an order: when it was shipped and its items. Not shipped: no date.
struct OrderWarranty
{
    std::optional<LooseDate> shippedOn;
    QList<OrderWarrantyItem> items;

    bool hasActiveWarranty() const;

    // Strict like the items: `items` must be a list, `sales_order` and `customer` texts.
    static OrderWarranty fromJson(const QJsonObject &json);
    // The warranty in a `warranty.status` reply: its `message` when present, else the whole
    // reply; anything but an object is the empty warranty (not shipped).
    static OrderWarranty fromReply(const QJsonObject &reply);

    friend bool operator==(const OrderWarranty &, const OrderWarranty &) = default;
};

} // namespace tavrik
