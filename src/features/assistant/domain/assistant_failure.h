#pragma once

#include <QString>

#include <optional>

namespace tavrik {

class FrappeException;

// Why an assistant turn failed. The declared order matters: stored messages are read back by
// member name.
enum class AssistantFailure {
    notConfigured,
    providerUnavailable,
    rateLimited,
    toolError,
    timedOut,
    modelNotFound,
    contextTooLarge,
    offline,
    refused,
    unknown,
    stopped,  // the user stopped the turn
    declined, // the user declined the actions the assistant asked to confirm
};

// The failure for a server code (exact, case-sensitive); unknown for any other or none.
AssistantFailure assistantFailureFromCode(const std::optional<QString> &code);

// Why a server call that starts a turn failed: the server's code when it sent one, whatever the
// kind of failure; otherwise refused for a permission or sign-in failure, offline for a network
// failure, and unknown for the rest.
AssistantFailure assistantFailureOf(const FrappeException &failure);

// The member's name ("offline"), as stored with a failed message.
QString assistantFailureName(AssistantFailure failure);
// The member of that exact name, or none.
std::optional<AssistantFailure> assistantFailureFromName(const QString &name);

} // namespace tavrik
