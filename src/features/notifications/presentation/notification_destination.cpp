/*
 * Turns the document a notification refers to into an in-app route. Type names are compared
 * exactly, including case, and any type without a branch here gives no destination.
 */
#include "features/notifications/presentation/notification_destination.h"

#include "core/navigation/routes.h"

namespace tavrik {

std::optional<QString> notificationDestination(const AppNotification &notification)
{
    // Both halves are needed: the type picks the route and the name fills it.
    if (!notification.documentName || !notification.documentType)
        return std::nullopt;
    const QString &type = *notification.documentType;
    const QString &name = *notification.documentName;
    if (type == QLatin1String("CRM Deal"))
        return Routes::deal(name);
    if (type == QLatin1String("CRM Lead"))
        return Routes::lead(name);
    if (type == QLatin1String("CRM Organization"))
        return Routes::customer(name);
    return std::nullopt;
}

} // namespace tavrik
