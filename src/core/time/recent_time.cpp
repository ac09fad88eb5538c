/*
 * Words a moment by comparing calendar dates in local time, not elapsed time.
 */
#include "core/time/recent_time.h"

#include "l10n/display_formats.h"

namespace tavrik {

QString recentTimeLabel(const QDateTime &at, const QDateTime &now, const DisplayFormats &formats)
{
    const QDate day = at.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today)
        return formats.hourMinute(at);
    // Years are compared, not distance: December 31 seen on January 1 is one day old, yet is shown
    // with its year.
    if (day.year() == today.year())
        return formats.monthDay(at);
    return formats.yearMonthDay(at);
}

} // namespace tavrik
