/*
 * Unwraps a server reply; a `message` of false, 0 or "" still counts as present.
 */
#include "features/warehouse/data/warehouse_reply.h"

namespace tavrik {

QJsonValue replyValue(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    return message.isUndefined() || message.isNull() ? QJsonValue(reply) : message;
}

} // namespace tavrik
