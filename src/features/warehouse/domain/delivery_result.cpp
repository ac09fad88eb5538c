#include "features/warehouse/domain/delivery_result.h"

#include "core/json/loose_json.h"

#include <QJsonObject>

namespace tavrik {

DeliveryResult DeliveryResult::fromJson(const QJsonValue &result)
{
    const QJsonObject object = result.toObject();
    const QJsonValue adjusted = object.value(QLatin1String("adjusted"));
    return {looseText(object.value(QLatin1String("status"))).value_or(QStringLiteral("unknown")),
            looseText(object.value(QLatin1String("delivery_note"))),
            looseText(object.value(QLatin1String("message"))),
            // Only the boolean counts: a text "true" or a 1 is not the server's answer.
            adjusted.isBool() && adjusted.toBool()};
}

} // namespace tavrik
