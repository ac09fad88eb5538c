#include "features/orders/data/method_reply.h"

namespace tavrik {

QJsonObject methodReplyMap(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    if (message.isUndefined() || message.isNull())
        return reply;
    return message.toObject();
}

} // namespace tavrik
