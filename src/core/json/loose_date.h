#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace tavrik {

// A point in time read from the server, and whether the server sent a date without a time (a
// quote's validity, a task's due date): such a date lasts through the end of that local day.
struct LooseDate
{
    QDateTime at;
    bool dateOnly = false;

    friend bool operator==(const LooseDate &, const LooseDate &) = default;
};

// An ISO 8601 date or date-time as the framework writes it: "2024-03-05", "2024-03-05 14:30",
// "2024-03-05T14:30:15.123456", each also with "Z" or an offset ("+05:00", "+0500", "+05").
// Without a zone it is local time; with one, UTC. A date alone is local midnight at the start
// of that day. The text is trimmed; anything else, or a text that does not parse (a day that
// does not exist included), is no date.
std::optional<LooseDate> parseLooseDate(const QString &text);
std::optional<LooseDate> looseDate(const QJsonValue &value);
// The point in time alone.
std::optional<QDateTime> looseDateTime(const QJsonValue &value);

} // namespace tavrik
