#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrik {

// The server's answer to completing an operation.
struct CompleteOperationResult
{
    QString status; // "completed", "ok", "already_complete", another text, or "unknown"
    std::optional<QString> message;

    // Read from the command's result; anything but an object reads as an empty one.
    static CompleteOperationResult fromJson(const QJsonValue &result);

    bool alreadyComplete() const { return status == QLatin1String("already_complete"); }

    friend bool operator==(const CompleteOperationResult &,
                           const CompleteOperationResult &) = default;
};

} // namespace tavrik
