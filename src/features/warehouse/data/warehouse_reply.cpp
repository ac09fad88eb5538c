#include "features/warehouse/data/warehouse_reply.h"

#include "core/api/method_body.h"

namespace tavrik {

QJsonValue replyValue(const QJsonObject &reply)
{
    return methodBody(reply);
}

} // namespace tavrik
