#pragma once

#include "core/json/ordered_json.h"
#include "features/assistant/domain/assistant_failure.h"
#include "features/assistant/domain/chat_enums.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tavrik {

// One message of a conversation, as shown and as stored on the device.
struct ChatMessage
{
    QString id;
    ChatRole role = ChatRole::user;
    QString body;
    QDateTime sentAt;
    std::optional<ContextCardKind> card;
    std::optional<AssistantFailure> failure;
    bool unrecognised = false;
    bool fromFallback = false;
    // An answer longer than the client keeps, cut where it stops.
    bool shortened = false;
    std::optional<MessageSource> source;
    std::optional<QString> sourceLabel;

    // The device user's own message: a user message without a source, or from the owner.
    bool isOwnMessage() const
    {
        return role == ChatRole::user && (!source || *source == MessageSource::owner);
    }

    // Throws ThreadFormatError when sentAt does not parse; none for a record without its id or
    // date text, which is skipped.
    static std::optional<ChatMessage> fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    friend bool operator==(const ChatMessage &, const ChatMessage &) = default;
};

} // namespace tavrik
