/*
 * Reads one stored message record into a ChatMessage and writes it back. Reading needs the id and
 * date texts: a record lacking either gives none, while a date text that does not parse throws. A
 * missing body or flag falls back to a default. Writing leaves out unset optionals and false
 * flags.
 */
#include "features/assistant/domain/chat_message.h"

#include "features/assistant/domain/local_date_time.h"
#include "features/assistant/domain/thread_format_error.h"

#include <QJsonValue>

namespace tavrik {

namespace {

// A missing key, a null and a value of another type all give none, so an "id" holding the number 5
// counts as no id.
std::optional<QString> stringAt(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

} // namespace

std::optional<ChatMessage> ChatMessage::fromJson(const QJsonObject &json)
{
    const auto id = stringAt(json, QStringLiteral("id"));
    const auto sentAtText = stringAt(json, QStringLiteral("sentAt"));
    if (!id || !sentAtText)
        return std::nullopt;
    const auto sentAt = parseLocalDateTime(*sentAtText);
    // The exception also leaves ChatThread::fromJson, which does not catch it, so one unreadable
    // date stops the whole thread from being read.
    if (!sentAt)
        throw ThreadFormatError("message date-time does not parse");

    ChatMessage message;
    message.id = *id;
    message.sentAt = *sentAt;
    message.role = chatRoleFromWire(stringAt(json, QStringLiteral("role")));
    message.body = stringAt(json, QStringLiteral("body")).value_or(QString());
    message.card = contextCardKindFromWire(stringAt(json, QStringLiteral("card")));
    // Only a JSON true sets a flag; the text "true" or the number 1 reads as false.
    message.unrecognised = json.value(QStringLiteral("unrecognised")).toBool(false);
    message.fromFallback = json.value(QStringLiteral("fromFallback")).toBool(false);
    message.shortened = json.value(QStringLiteral("shortened")).toBool(false);
    if (const auto failure = stringAt(json, QStringLiteral("failure")))
        message.failure = assistantFailureFromName(*failure);
    message.source = messageSourceFromWire(stringAt(json, QStringLiteral("source")));
    // Presence of the key decides, not its type: a null source_label gives none even if
    // sourceLabel holds text. toJson writes source_label alone.
    message.sourceLabel = json.contains(QStringLiteral("source_label"))
                              ? stringAt(json, QStringLiteral("source_label"))
                              : stringAt(json, QStringLiteral("sourceLabel"));
    return message;
}

OrderedJson ChatMessage::toJson() const
{
    OrderedJson json;
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("role"), chatRoleWire(role))
        .insert(QStringLiteral("body"), body)
        .insert(QStringLiteral("sentAt"), formatLocalDateTime(sentAt));
    if (card)
        json.insert(QStringLiteral("card"), contextCardKindWire(*card));
    if (unrecognised)
        json.insert(QStringLiteral("unrecognised"), true);
    if (failure)
        json.insert(QStringLiteral("failure"), assistantFailureName(*failure));
    if (fromFallback)
        json.insert(QStringLiteral("fromFallback"), true);
    if (shortened)
        json.insert(QStringLiteral("shortened"), true);
    if (source)
        json.insert(QStringLiteral("source"), messageSourceWire(*source));
    if (sourceLabel)
        json.insert(QStringLiteral("source_label"), *sourceLabel);
    return json;
}

} // namespace tavrik
