#pragma once

#include "features/notifications/domain/notification_type.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrik {

// One row of the signed-in user's notification log. Two are the same notification when their
// names are equal.
struct AppNotification
{
    QString name;
    NotificationType type = NotificationType::alert;
    QString subject; // plain text: markup removed, entities decoded
    bool read = false;
    std::optional<QString> documentType;
    std::optional<QString> documentName;
    std::optional<QString> fromUser;
    std::optional<QDateTime> creation;

    AppNotification asRead() const
    {
        AppNotification copy = *this;
        copy.read = true;
        return copy;
    }

    friend bool operator==(const AppNotification &a, const AppNotification &b)
    {
        return a.name == b.name;
    }
};

} // namespace tavrik
