/*
 * Picks the payload out of a reply and checks its outer shape, throwing ServerFailure with the
 * caller's text on a mismatch.
 */
#include "core/api/method_payload.h"

#include "core/api/frappe_exception.h"

#include <QJsonArray>

namespace tavrik {

QJsonValue messageOrData(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    // An empty list or false under "message" still wins over "data"; with both keys missing the
    // result is undefined.
    return message.isNull() || message.isUndefined() ? reply.value(QLatin1String("data")) : message;
}

QList<QStringList> messageOrDataPlaces()
{
    return {{QStringLiteral("message")}, {QStringLiteral("data")}};
}

QList<QJsonObject> payloadObjects(const QJsonValue &payload, const QString &unexpectedMessage)
{
    if (!payload.isArray())
        throw ServerFailure(unexpectedMessage);
    QList<QJsonObject> objects;
    // A list of one object, a 3 and a null yields one object; an empty list yields none and does
    // not throw.
    for (const QJsonValue &element : payload.toArray())
        if (element.isObject())
            objects.append(element.toObject());
    return objects;
}

QJsonObject filledPayloadObject(const QJsonValue &payload, const QString &unexpectedMessage)
{
    if (!payload.isObject() || payload.toObject().isEmpty())
        throw ServerFailure(unexpectedMessage);
    return payload.toObject();
}

} // namespace tavrik
