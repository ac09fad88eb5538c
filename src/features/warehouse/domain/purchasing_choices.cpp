/*
 * Builds the two kinds of purchasing choice from single JSON rows. Both fromJson methods read
 * field by field through the loose helpers and reject nothing: a row lacking every field still
 * becomes a choice, with an empty name and zero figures.
 */
#include "features/warehouse/domain/purchasing_choices.h"

#include "core/json/loose_json.h"

namespace tavrik {

namespace {

// A percentage or amount: a number, or a text holding one; anything else is 0.
double amount(const QJsonObject &row, QLatin1String key)
{
    // The fallback makes a figure that was not sent indistinguishable from a real 0.
    return looseNumber(row.value(key)).value_or(0);
}

} // namespace

OrderableMaterialRequest OrderableMaterialRequest::fromJson(const QJsonObject &row)
{
    OrderableMaterialRequest request;
    request.name = looseIdentifier(row.value(QLatin1String("name")));
    request.requestedOn = looseText(row.value(QLatin1String("requested_on")));
    request.neededOn = looseText(row.value(QLatin1String("needed_on")));
    request.orderedPercent = amount(row, QLatin1String("ordered_percent"));
    return request;
}

ReceivablePurchaseOrder ReceivablePurchaseOrder::fromJson(const QJsonObject &row)
{
    ReceivablePurchaseOrder order;
    order.name = looseIdentifier(row.value(QLatin1String("name")));
    order.supplier = looseText(row.value(QLatin1String("supplier")));
    order.expectedOn = looseText(row.value(QLatin1String("expected_on")));
    order.receivedPercent = amount(row, QLatin1String("received_percent"));
    order.total = amount(row, QLatin1String("total"));
    return order;
}

} // namespace tavrik
