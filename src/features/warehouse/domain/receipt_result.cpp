/*
 * Decodes a receipt answer tolerantly: only `status` has a fallback text, while the receipt and
 * the message stay unset when looseText yields nothing.
 */
#include "features/warehouse/domain/receipt_result.h"

#include "core/json/loose_json.h"

#include <QJsonObject>

namespace tavrik {

ReceiptResult ReceiptResult::fromJson(const QJsonValue &result)
{
    const QJsonObject object = result.toObject();
    return {looseText(object.value(QLatin1String("status"))).value_or(QStringLiteral("unknown")),
            looseText(object.value(QLatin1String("purchase_receipt"))),
            looseText(object.value(QLatin1String("message")))};
}

} // namespace tavrik
