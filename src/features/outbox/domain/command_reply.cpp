/*
 * Unwraps a command's reply and recognises a refusal in it. refusalFrom starts from
 * commandResultOf, so it finds a refusal with or without the outer message.
 */
#include "features/outbox/domain/command_reply.h"

namespace tavrik {

QJsonValue commandResultOf(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    if (message.isUndefined() || message.isNull())
        return reply;
    return message;
}

std::optional<CommandRefusal> refusalFrom(const QJsonObject &reply)
{
    const QJsonValue result = commandResultOf(reply);
    if (!result.isObject())
        return std::nullopt;
    const QJsonObject object = result.toObject();
    if (object.value(QLatin1String("status")) != QJsonValue(QStringLiteral("blocked")))
        return std::nullopt;
    // This is the inner message: {"message": {"status": "blocked", "message": ""}} is still a
    // refusal, only without a reason.
    const QJsonValue message = object.value(QLatin1String("message"));
    if (message.isString() && !message.toString().isEmpty())
        return CommandRefusal{message.toString()};
    return CommandRefusal{};
}

} // namespace tavrik
