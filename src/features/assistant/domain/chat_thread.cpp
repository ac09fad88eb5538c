/*
 * Reads and writes a whole conversation and derives its title. The thread's own id and date follow
 * the same rule as a message's: absent text gives none, an unparsable date throws. Messages are
 * handed one by one to ChatMessage and keep their order.
 */
#include "features/assistant/domain/chat_thread.h"

#include "features/assistant/domain/local_date_time.h"
#include "features/assistant/domain/thread_format_error.h"

#include <QJsonArray>

namespace tavrik {

QString ChatThread::title() const
{
    // A name of blanks only counts as no name, so the search through the messages still runs.
    if (name && !name->trimmed().isEmpty())
        return name->trimmed();
    for (const ChatMessage &message : messages) {
        if (message.role == ChatRole::user && !message.body.trimmed().isEmpty())
            return message.body.trimmed();
    }
    return {};
}

std::optional<ChatThread> ChatThread::fromJson(const QJsonObject &json)
{
    const QJsonValue id = json.value(QStringLiteral("id"));
    const QJsonValue updatedAtText = json.value(QStringLiteral("updatedAt"));
    if (!id.isString() || !updatedAtText.isString())
        return std::nullopt;
    const auto updatedAt = parseLocalDateTime(updatedAtText.toString());
    if (!updatedAt)
        throw ThreadFormatError("thread date-time does not parse");

    ChatThread thread;
    thread.id = id.toString();
    thread.updatedAt = *updatedAt;
    if (const QJsonValue name = json.value(QStringLiteral("name")); name.isString())
        thread.name = name.toString();
    // A missing or non-array "messages" reads as an empty array and gives a thread without
    // messages.
    for (const QJsonValue &element : json.value(QStringLiteral("messages")).toArray()) {
        if (!element.isObject())
            continue;
        if (auto message = ChatMessage::fromJson(element.toObject()))
            thread.messages.append(std::move(*message));
    }
    return thread;
}

OrderedJson ChatThread::toJson() const
{
    OrderedJson json;
    json.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("updatedAt"), formatLocalDateTime(updatedAt));
    // Stored exactly as held, blank or untrimmed, since title() trims on its own.
    if (name)
        json.insert(QStringLiteral("name"), *name);
    QList<OrderedJson> encoded;
    for (const ChatMessage &message : messages)
        encoded.append(message.toJson());
    json.insert(QStringLiteral("messages"), encoded);
    return json;
}

} // namespace tavrik
