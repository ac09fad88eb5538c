#pragma once

#include <QJsonObject>
#include <QJsonValue>

namespace tavrik {

// What a method answered: its `message`, or the whole reply when that is absent or null.
inline QJsonValue methodBody(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QStringLiteral("message"));
    if (message.isUndefined() || message.isNull())
        return reply;
    return message;
}

} // namespace tavrik
