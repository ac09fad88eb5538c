#pragma once

#include <QString>

#include <optional>

namespace tavrik {

enum class ChatRole { user, assistant };
// The dashboard card an answer can carry.
enum class ContextCardKind { attention, deals, tasks, production };
// Who wrote a user-side message when it was not the device's user.
enum class MessageSource { owner, customer, telegram, whatsapp, email, unknown };

// Exactly "user" is the user; anything else, none included, the assistant.
ChatRole chatRoleFromWire(const std::optional<QString> &text);
QString chatRoleWire(ChatRole role);

// The member of exactly that wire text, or none.
std::optional<ContextCardKind> contextCardKindFromWire(const std::optional<QString> &text);
QString contextCardKindWire(ContextCardKind kind);

// None stays none; otherwise trimmed and lower-cased; a text that names no member is unknown.
std::optional<MessageSource> messageSourceFromWire(const std::optional<QString> &text);
QString messageSourceWire(MessageSource source);

} // namespace tavrik
