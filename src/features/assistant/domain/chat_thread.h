#pragma once

#include "core/json/ordered_json.h"
#include "features/assistant/domain/chat_message.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace tavrik {

// A conversation with the assistant, kept on the device only.
struct ChatThread
{
    QString id; // microseconds since the epoch when its first message was added
    QList<ChatMessage> messages;
    QDateTime updatedAt;
    std::optional<QString> name;

    // The trimmed name, else the first non-blank user message (trimmed), else empty.
    QString title() const;
    bool isEmpty() const { return messages.isEmpty(); }
    ChatThread copyWith(QList<ChatMessage> newMessages,
                        std::optional<QDateTime> newUpdatedAt = std::nullopt) const
    {
        return {id, std::move(newMessages), newUpdatedAt.value_or(updatedAt), name};
    }

    // Throws ThreadFormatError when a date-time does not parse; none for a record without its
    // id or date text, which is skipped (as is such a message).
    static std::optional<ChatThread> fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    friend bool operator==(const ChatThread &, const ChatThread &) = default;
};

} // namespace tavrik
