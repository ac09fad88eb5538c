/*
 * Converts the chat enums to and from their wire texts. Each writing function holds the spelling,
 * and the card and source readers search an array of members for the one whose text matches, so a
 * new member needs both a case and an array entry. The readers differ in strictness: roles fall
 * back to the assistant, cards to none, and sources to unknown.
 */
#include "features/assistant/domain/chat_enums.h"

#include <array>

namespace tavrik {

namespace {

constexpr std::array cardKinds{ContextCardKind::attention, ContextCardKind::deals,
                               ContextCardKind::tasks, ContextCardKind::production};
constexpr std::array sources{MessageSource::owner,    MessageSource::customer,
                             MessageSource::telegram, MessageSource::whatsapp,
                             MessageSource::email,    MessageSource::unknown};

} // namespace

ChatRole chatRoleFromWire(const std::optional<QString> &text)
{
    // An empty optional does not equal a text, so none gives the assistant, and so does "User",
    // because the case must match.
    return text == QStringLiteral("user") ? ChatRole::user : ChatRole::assistant;
}

QString chatRoleWire(ChatRole role)
{
    return role == ChatRole::user ? QStringLiteral("user") : QStringLiteral("assistant");
}

QString contextCardKindWire(ContextCardKind kind)
{
    switch (kind) {
    case ContextCardKind::attention:
        return QStringLiteral("attention");
    case ContextCardKind::deals:
        return QStringLiteral("deals");
    case ContextCardKind::tasks:
        return QStringLiteral("tasks");
    case ContextCardKind::production:
        // Leaves the switch for the shared return below, which also gives the function a result
        // for a value outside the enum.
        break;
    }
    return QStringLiteral("production");
}

std::optional<ContextCardKind> contextCardKindFromWire(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    for (ContextCardKind kind : cardKinds) {
        if (contextCardKindWire(kind) == *text)
            return kind;
    }
    return std::nullopt;
}

QString messageSourceWire(MessageSource source)
{
    switch (source) {
    case MessageSource::owner:
        return QStringLiteral("owner");
    case MessageSource::customer:
        return QStringLiteral("customer");
    case MessageSource::telegram:
        return QStringLiteral("telegram");
    case MessageSource::whatsapp:
        return QStringLiteral("whatsapp");
    case MessageSource::email:
        return QStringLiteral("email");
    case MessageSource::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<MessageSource> messageSourceFromWire(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Unlike the card kinds, sources are matched loosely: " Email " becomes "email" and is found,
    // while "sms" or an empty text passes through the loop and gives unknown.
    const QString wire = text->trimmed().toLower();
    for (MessageSource source : sources) {
        if (messageSourceWire(source) == wire)
            return source;
    }
    return MessageSource::unknown;
}

} // namespace tavrik
