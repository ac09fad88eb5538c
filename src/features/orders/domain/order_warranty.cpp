/*
 * Reads an order's warranty from the server's reply and works out how each item's cover is shown.
 * fromReply unwraps the payload, fromJson reads the order's fields and passes each item object to
 * OrderWarrantyItem::fromJson, and state() then drives the item's text and intent. The server's
 * active flag is taken as sent; no date is compared with the clock here.
 */
#include "features/orders/domain/order_warranty.h"

#include "core/api/json_type_error.h"
#include "core/json/strict_json.h"
#include "l10n/app_localizations.h"

#include <QJsonArray>

#include <cmath>

namespace tavrik {

namespace {

// A date sent as a non-empty text; anything else, or a text that does not parse, is none.
std::optional<LooseDate> dateOf(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return parseLooseDate(value.toString());
}

} // namespace

OrderWarrantyItem::State OrderWarrantyItem::state() const
{
    // Without at least one day of cover and an end date the item has no warranty, whatever the
    // active flag says. This test must come first, or such an item would show as expired.
    if (days < 1 || !until)
        return State::none;
    return active ? State::active : State::expired;
}

QString OrderWarrantyItem::localizedStatus(const AppLocalizations &l10n) const
{
    switch (state()) {
    case State::none:
        return l10n.orderWarrantyNone();
    case State::active:
        return l10n.orderWarrantyActive();
    case State::expired:
        return l10n.orderWarrantyExpired();
    }
    return {};
}

StatusIntent OrderWarrantyItem::intent() const
{
    switch (state()) {
    case State::none:
        return StatusIntent::info;
    case State::active:
        return StatusIntent::success;
    case State::expired:
        return StatusIntent::danger;
    }
    return StatusIntent::info;
}

QString OrderWarrantyItem::label() const
{
    // An empty name is treated like a missing one, so the label falls back to the item code.
    return itemName && !itemName->isEmpty() ? *itemName : itemCode;
}

OrderWarrantyItem OrderWarrantyItem::fromJson(const QJsonObject &json)
{
    OrderWarrantyItem item;
    item.itemCode = strictText(json, QStringLiteral("item_code"));
    const QJsonValue name = json.value(QLatin1String("item_name"));
    // Read before the null test so that a name of the wrong type still fails the read, while an
    // absent or null one leaves itemName unset.
    const QString nameText = strictText(json, QStringLiteral("item_name"));
    if (!name.isUndefined() && !name.isNull())
        item.itemName = nameText;
    // Fractions are cut toward zero: 364.9 becomes 364, and 0.9 becomes 0, which state() reports
    // as none.
    item.days = std::trunc(strictNumber(json, QStringLiteral("days")).value_or(0));
    item.until = dateOf(json.value(QLatin1String("until")));
    item.active = strictBool(json, QStringLiteral("active")).value_or(false);
    return item;
}

bool OrderWarranty::hasActiveWarranty() const
{
    for (const OrderWarrantyItem &item : items)
        if (item.active)
            return true;
    return false;
}

OrderWarranty OrderWarranty::fromJson(const QJsonObject &json)
{
    OrderWarranty warranty;
    warranty.shippedOn = dateOf(json.value(QLatin1String("shipped_on")));
    // Read and not kept: only their types are checked.
    strictText(json, QStringLiteral("sales_order"));
    strictText(json, QStringLiteral("customer"));
    const QJsonValue items = json.value(QLatin1String("items"));
    // A missing or null list is accepted as a warranty without items; any other value that is not
    // an array throws.
    if (items.isUndefined() || items.isNull())
        return warranty;
    if (!items.isArray())
        throw JsonTypeError("A warranty's \"items\" is not a list.");
    // Entries that are not objects are skipped, but an object with a wrongly typed field makes the
    // whole read fail.
    for (const QJsonValue &entry : items.toArray())
        if (entry.isObject())
            warranty.items.append(OrderWarrantyItem::fromJson(entry.toObject()));
    return warranty;
}

OrderWarranty OrderWarranty::fromReply(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    // A reply without a message is taken as the payload itself, so both a wrapped and a bare
    // warranty can be read. A message that is a text or a list ends as the empty warranty below.
    const QJsonValue payload =
        message.isUndefined() || message.isNull() ? QJsonValue(reply) : message;
    if (!payload.isObject())
        return OrderWarranty();
    return fromJson(payload.toObject());
}

} // namespace tavrik
