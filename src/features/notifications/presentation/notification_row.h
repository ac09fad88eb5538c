#pragma once

#include "features/notifications/domain/app_notification.h"

#include <QString>

namespace tavrik {

class DisplayFormats;

// A notification as its card shows it, with the time already formatted (never while painting).
// Rows are equal when everything shown is equal, so a row marked read is drawn again.
struct NotificationRow
{
    AppNotification notification;
    QString time; // "Mar 5 14:30"; empty when the creation time is not known

    static NotificationRow of(const AppNotification &notification, const DisplayFormats &formats);

    friend bool operator==(const NotificationRow &a, const NotificationRow &b)
    {
        const AppNotification &x = a.notification;
        const AppNotification &y = b.notification;
        return x.name == y.name && x.read == y.read && x.type == y.type && x.subject == y.subject &&
               x.documentName == y.documentName && a.time == b.time;
    }
};

} // namespace tavrik
