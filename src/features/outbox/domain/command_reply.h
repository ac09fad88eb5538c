#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrik {

// What a queued command's reply means: its `message`, or the whole reply when it has none.
QJsonValue commandResultOf(const QJsonObject &reply);

// The server's refusal of a re-sent command: a result object whose "status" is "blocked".
struct CommandRefusal
{
    std::optional<QString> reason; // the result's "message" when it is a non-empty text
};

// The refusal the reply carries, if it is one.
std::optional<CommandRefusal> refusalFrom(const QJsonObject &reply);

} // namespace tavrik
