/*
 * Decodes a purchase order answer; the braces fill two fields of one type by position, so swapping
 * them would still compile.
 */
#include "features/warehouse/domain/purchase_order_result.h"

#include "core/json/loose_json.h"

#include <QJsonObject>

namespace tavrik {

PurchaseOrderResult PurchaseOrderResult::fromJson(const QJsonValue &result)
{
    const QJsonObject object = result.toObject();
    return {looseText(object.value(QLatin1String("purchase_order"))),
            looseText(object.value(QLatin1String("message")))};
}

} // namespace tavrik
