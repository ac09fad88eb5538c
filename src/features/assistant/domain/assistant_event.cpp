/*
 * Turns a server event object into a typed event, choosing by its "type" text. Plain fields are
 * read from the ordinary JSON object, but tool calls are read from the ordered value, because
 * QJsonObject sorts its keys and the order of the arguments would be lost. Missing or mistyped
 * fields do not raise errors; they become none or an empty string.
 */
#include "features/assistant/domain/assistant_event.h"

#include <QJsonArray>

namespace tavrik {

namespace {

// None for a key that is absent, null or not a text, so a number 5 is not converted to "5". An
// empty text is kept as a value.
std::optional<QString> optionalString(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

QString stringOrEmpty(const QJsonObject &json, const QString &key)
{
    return optionalString(json, key).value_or(QString());
}

QList<PendingToolCall> callsOf(const OrderedJsonValue &json)
{
    QList<PendingToolCall> calls;
    for (const OrderedJsonValue &element : json.member(u"calls").elements()) {
        if (!element.isObject())
            continue; // a call that is not an object cannot be confirmed
        const QJsonObject call = element.value().toObject();
        // A call without a usable id or tool is still listed, with an empty string in that place.
        // Arguments that are not an object leave the default empty object.
        PendingToolCall read{stringOrEmpty(call, QStringLiteral("id")),
                             stringOrEmpty(call, QStringLiteral("tool"))};
        if (const OrderedJsonValue arguments = element.member(u"arguments"); arguments.isObject())
            read.arguments = arguments;
        calls.append(std::move(read));
    }
    return calls;
}

} // namespace

bool isTerminal(const AssistantEvent &event)
{
    return std::holds_alternative<AssistantDone>(event) ||
           std::holds_alternative<AssistantFailed>(event) ||
           std::holds_alternative<AssistantNeedsConfirmation>(event);
}

std::optional<AssistantEvent> assistantEventFromJson(const OrderedJsonValue &ordered)
{
    const QJsonObject json = ordered.value().toObject();
    const QString type = stringOrEmpty(json, QStringLiteral("type"));
    if (type == QLatin1String("delta")) {
        const QString text = stringOrEmpty(json, QStringLiteral("text"));
        // Keeps the promise that a delta's text is not empty; a missing text ends up here as well.
        if (text.isEmpty())
            return std::nullopt;
        return AssistantDelta{text};
    }
    if (type == QLatin1String("tool"))
        return AssistantToolActivity{stringOrEmpty(json, QStringLiteral("tool"))};
    if (type == QLatin1String("needs_confirmation"))
        return AssistantNeedsConfirmation{optionalString(json, QStringLiteral("text")),
                                          callsOf(ordered),
                                          stringOrEmpty(json, QStringLiteral("turn_id"))};
    if (type == QLatin1String("done"))
        return AssistantDone{optionalString(json, QStringLiteral("text")), std::nullopt};
    // Without a reason text the code is none, which maps to the unknown failure. The event is
    // still produced, so the consumer learns that the turn failed.
    if (type == QLatin1String("error"))
        return AssistantFailed{
            assistantFailureFromCode(optionalString(json, QStringLiteral("reason")))};
    return std::nullopt;
}

} // namespace tavrik
