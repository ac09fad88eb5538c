#pragma once

#include "core/json/ordered_json_value.h"
#include "features/assistant/domain/assistant_failure.h"
#include "features/assistant/domain/chat_enums.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace tavrik {

// An action the server's assistant proposes and waits to have confirmed.
struct PendingToolCall
{
    QString id;
    QString tool;
    // An object, its keys (and those of the objects inside) in the order the server sent them.
    OrderedJsonValue arguments = OrderedJsonValue(QJsonObject());

    friend bool operator==(const PendingToolCall &, const PendingToolCall &) = default;
};

struct AssistantDelta
{
    QString text; // never empty
    friend bool operator==(const AssistantDelta &, const AssistantDelta &) = default;
};

struct AssistantToolActivity
{
    QString tool;
    friend bool operator==(const AssistantToolActivity &, const AssistantToolActivity &) = default;
};

struct AssistantNeedsConfirmation
{
    std::optional<QString> text;
    QList<PendingToolCall> calls;
    QString turnId;
    friend bool operator==(const AssistantNeedsConfirmation &,
                           const AssistantNeedsConfirmation &) = default;
};

struct AssistantDone
{
    std::optional<QString> text; // the whole final answer, when present
    std::optional<ContextCardKind> card;
    friend bool operator==(const AssistantDone &, const AssistantDone &) = default;
};

struct AssistantFailed
{
    AssistantFailure reason = AssistantFailure::unknown;
    friend bool operator==(const AssistantFailed &, const AssistantFailed &) = default;
};

// What an assistant turn reports, piece by piece.
using AssistantEvent = std::variant<AssistantDelta, AssistantToolActivity,
                                    AssistantNeedsConfirmation, AssistantDone, AssistantFailed>;

// Done, failed and a request for confirmation end a turn.
bool isTerminal(const AssistantEvent &event);

// Reads one of the server's event objects by its "type"; none for an empty delta or an unknown
// type.
std::optional<AssistantEvent> assistantEventFromJson(const OrderedJsonValue &json);

} // namespace tavrik
