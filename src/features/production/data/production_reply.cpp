#include "features/production/data/production_reply.h"

#include "core/api/method_body.h"

namespace tavrik {

QJsonArray listIn(const QJsonObject &reply, const QString &key)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    const QJsonValue body = message.isUndefined() || message.isNull() ? QJsonValue(reply) : message;
    return body.toObject().value(key).toArray();
}

RowsAsked rowsAskedIn(const QString &key, qsizetype asked)
{
    return {methodBodyPlaces({key}), asked, RowsAsked::Rows::elements};
}

} // namespace tavrik
