/*
 * Builds the display row, formatting the creation time once as month and day, a space, then hour
 * and minute.
 */
#include "features/notifications/presentation/notification_row.h"

#include "l10n/display_formats.h"

namespace tavrik {

NotificationRow NotificationRow::of(const AppNotification &notification,
                                    const DisplayFormats &formats)
{
    NotificationRow row{notification, {}};
    if (notification.creation)
        row.time = formats.monthDay(*notification.creation) + QLatin1Char(' ') +
                   formats.hourMinute(*notification.creation);
    return row;
}

} // namespace tavrik
