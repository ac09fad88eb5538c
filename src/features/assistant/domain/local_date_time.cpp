/*
 * Converts between date-times and their stored local text; text without a zone is read in the zone
 * the device has at that moment.
 */
#include "features/assistant/domain/local_date_time.h"

namespace tavrik {

QString formatLocalDateTime(const QDateTime &dateTime)
{
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> parseLocalDateTime(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

} // namespace tavrik
