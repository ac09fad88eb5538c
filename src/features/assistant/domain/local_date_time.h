#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrik {

// A local date-time as stored with conversations: ISO-8601 without a zone, with milliseconds
// ("2026-03-01T14:05:09.123").
QString formatLocalDateTime(const QDateTime &dateTime);
// Any ISO-8601 date-time (a zone, when given, is converted to local time); none when it does
// not parse.
std::optional<QDateTime> parseLocalDateTime(const QString &text);

} // namespace tavrik
