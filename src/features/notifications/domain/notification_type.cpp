/*
 * Maps notification kinds to and from their wire strings and to icon code points. Reading a string
 * compares it with wireOf for each kind, so the strings are spelled in one place only.
 */
#include "features/notifications/domain/notification_type.h"

namespace tavrik {

NotificationType notificationTypeFromWire(const QString &text)
{
    // A new kind must be added to this list as well as to both switches, or its wire string would
    // be read as alert.
    for (const NotificationType type :
         {NotificationType::assignment, NotificationType::mention, NotificationType::share,
          NotificationType::alert, NotificationType::energyPoint}) {
        if (text == wireOf(type))
            return type;
    }
    return NotificationType::alert;
}

QString wireOf(NotificationType type)
{
    switch (type) {
    case NotificationType::assignment:
        return QStringLiteral("Assignment");
    case NotificationType::mention:
        return QStringLiteral("Mention");
    case NotificationType::share:
        return QStringLiteral("Share");
    case NotificationType::alert:
        return QStringLiteral("Alert");
    case NotificationType::energyPoint:
        return QStringLiteral("Energy Point");
    }
    return {};
}

char32_t iconOf(NotificationType type)
{
    switch (type) {
    case NotificationType::assignment:
        return 0xE7FE; // person_add
    case NotificationType::mention:
        return 0xE0E6; // alternate_email
    case NotificationType::share:
        return 0xE80D; // share
    case NotificationType::alert:
        return 0xE7F4; // notifications
    case NotificationType::energyPoint:
        return 0xEA0B; // bolt
    }
    // Reached only for a value outside the enumerators, which gets the alert icon.
    return 0xE7F4;
}

} // namespace tavrik
