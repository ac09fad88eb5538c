#pragma once

#include <QString>

namespace tavrik {

// The kinds of the framework's notification log, each with its wire string.
enum class NotificationType { assignment, mention, share, alert, energyPoint };

// The member whose wire string ("Assignment", "Mention", "Share", "Alert", "Energy Point") is
// exactly the text; alert for any other text.
NotificationType notificationTypeFromWire(const QString &text);
QString wireOf(NotificationType type);
// The kind's icon, a code point of the icon font.
char32_t iconOf(NotificationType type);

} // namespace tavrik
