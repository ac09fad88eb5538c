/*
 * Unwraps a command's reply with methodBody() and forces an object through toObject().
 */
#include "features/orders/data/method_reply.h"

#include "core/api/method_body.h"

namespace tavrik {

QJsonObject methodReplyMap(const QJsonObject &reply)
{
    return methodBody(reply).toObject();
}

} // namespace tavrik
