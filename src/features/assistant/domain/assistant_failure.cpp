/*
 * Maps assistant failures from three inputs: server codes, exceptions of a server call, and stored
 * names. An exception that carries a code goes through the code table; its class matters only when
 * there is no code. Names are written by one switch and read back by searching with that same
 * switch, so the two directions cannot disagree on spelling.
 */
#include "features/assistant/domain/assistant_failure.h"

#include "core/api/frappe_exception.h"

#include <array>
#include <utility>

namespace tavrik {

namespace {

// The members assistantFailureFromName can find. One missing here could still be written by name,
// but reading it back would give none.
constexpr std::array allFailures{
    AssistantFailure::notConfigured,   AssistantFailure::providerUnavailable,
    AssistantFailure::rateLimited,     AssistantFailure::toolError,
    AssistantFailure::timedOut,        AssistantFailure::modelNotFound,
    AssistantFailure::contextTooLarge, AssistantFailure::offline,
    AssistantFailure::refused,         AssistantFailure::unknown,
    AssistantFailure::stopped,         AssistantFailure::declined,
};

} // namespace

AssistantFailure assistantFailureFromCode(const std::optional<QString> &code)
{
    // Several codes may share a failure, as AI_TOOL_NOT_SUPPORTED and AI_MODEL_NOT_FOUND do. The
    // size must be changed along with the entries: too many do not compile, and too few leave
    // pairs with an empty code that an empty text would match.
    static const std::array<std::pair<QString, AssistantFailure>, 10> codes{{
        {QStringLiteral("AI_NOT_CONFIGURED"), AssistantFailure::notConfigured},
        {QStringLiteral("PROVIDER_UNAVAILABLE"), AssistantFailure::providerUnavailable},
        {QStringLiteral("AUTH_ERROR"), AssistantFailure::refused},
        {QStringLiteral("RATE_LIMITED"), AssistantFailure::rateLimited},
        {QStringLiteral("TOOL_ERROR"), AssistantFailure::toolError},
        {QStringLiteral("AI_TIMEOUT"), AssistantFailure::timedOut},
        {QStringLiteral("AI_MODEL_NOT_FOUND"), AssistantFailure::modelNotFound},
        {QStringLiteral("AI_CONTEXT_TOO_LARGE"), AssistantFailure::contextTooLarge},
        {QStringLiteral("AI_TOOL_NOT_SUPPORTED"), AssistantFailure::modelNotFound},
        {QStringLiteral("AI_INVALID_TOOL_ARGUMENTS"), AssistantFailure::toolError},
    }};
    if (code) {
        for (const auto &[wire, failure] : codes) {
            if (wire == *code)
                return failure;
        }
    }
    return AssistantFailure::unknown;
}

AssistantFailure assistantFailureOf(const FrappeException &failure)
{
    // A code wins even when it is not in the table: a PermissionFailure with RATE_LIMITED gives
    // rateLimited, and one with an unlisted code gives unknown, not refused.
    if (failure.code())
        return assistantFailureFromCode(failure.code());
    // dynamic_cast also matches derived classes, so a more specific kind has to be tested before
    // its base.
    if (dynamic_cast<const PermissionFailure *>(&failure) ||
        dynamic_cast<const AuthFailure *>(&failure))
        return AssistantFailure::refused;
    // The server was reached: only what it answered could not be read.
    if (dynamic_cast<const UnreadableWriteAnswerFailure *>(&failure))
        return AssistantFailure::unknown;
    if (dynamic_cast<const NetworkFailure *>(&failure))
        return AssistantFailure::offline;
    return AssistantFailure::unknown;
}

QString assistantFailureName(AssistantFailure failure)
{
    // There is no default case, so compilers that check enum switches can point out a member added
    // without a name. These texts are stored with messages; changing one makes older entries
    // unreadable by name.
    switch (failure) {
    case AssistantFailure::notConfigured:
        return QStringLiteral("notConfigured");
    case AssistantFailure::providerUnavailable:
        return QStringLiteral("providerUnavailable");
    case AssistantFailure::rateLimited:
        return QStringLiteral("rateLimited");
    case AssistantFailure::toolError:
        return QStringLiteral("toolError");
    case AssistantFailure::timedOut:
        return QStringLiteral("timedOut");
    case AssistantFailure::modelNotFound:
        return QStringLiteral("modelNotFound");
    case AssistantFailure::contextTooLarge:
        return QStringLiteral("contextTooLarge");
    case AssistantFailure::offline:
        return QStringLiteral("offline");
    case AssistantFailure::refused:
        return QStringLiteral("refused");
    case AssistantFailure::stopped:
        return QStringLiteral("stopped");
    case AssistantFailure::declined:
        return QStringLiteral("declined");
    case AssistantFailure::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<AssistantFailure> assistantFailureFromName(const QString &name)
{
    for (AssistantFailure failure : allFailures) {
        if (assistantFailureName(failure) == name)
            return failure;
    }
    return std::nullopt;
}

} // namespace tavrik
