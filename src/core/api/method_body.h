#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>

namespace tavrik {

// What a method answered: its `message`, or the whole reply when that is absent or null.
inline QJsonValue methodBody(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QStringLiteral("message"));
    if (message.isUndefined() || message.isNull())
        return reply;
    return message;
}

// Where a list under one of `keys` of a method's body (methodBody) stands in its reply: in the
// message, or at the top of a reply without one (RowsAsked's places).
inline QList<QStringList> methodBodyPlaces(const QStringList &keys)
{
    QList<QStringList> places;
    for (const QString &key : keys) {
        places.append({QStringLiteral("message"), key});
        places.append({key});
    }
    return places;
}

} // namespace tavrik
