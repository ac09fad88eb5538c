/*
 * Turns loosely written ISO 8601 text into a point in time, with one regular expression whose
 * numbered groups feed the later steps. A JSON value goes from looseDateTime through looseDate,
 * which passes on strings alone, to parseLooseDate. The grammar settles only the shape of the
 * text; QDate, QTime and offsetOf then check the ranges, and a failure at either stage gives none.
 */
#include "core/json/loose_date.h"

#include <QRegularExpression>

namespace tavrik {

namespace {

int number(const QRegularExpressionMatch &match, int group)
{
    // A group that took no part in the match is empty and reads as 0, which is how "14:30" gets
    // its seconds.
    return match.capturedView(group).toInt();
}

// Milliseconds of a fraction of a second of any length ("1" is 100 ms, "123456" is 123 ms).
int millisecondsOf(QStringView fraction)
{
    if (fraction.isEmpty())
        return 0;
    // Padded on the right, since the digits are decimal places: "05" becomes "050", 50 ms.
    return fraction.left(3).toString().leftJustified(3, QLatin1Char('0')).toInt();
}

// The offset in seconds east of UTC, or none when the text names no valid one.
std::optional<int> offsetOf(QStringView zone)
{
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return 0;
    // front() needs a non-empty zone; the caller passes one only when group 8 matched.
    const int sign = zone.front() == QLatin1Char('-') ? -1 : 1;
    QString digits = zone.mid(1).toString();
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    // With the colon gone, "+05:30" and "+0530" both leave "0530": 5 hours and 30 minutes, 19800
    // seconds.
    const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return sign * (hours * 3600 + minutes * 60);
}

} // namespace

std::optional<LooseDate> parseLooseDate(const QString &text)
{
    static const QRegularExpression grammar(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}))"
                       R"((?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)"
                       R"((Z|z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const QRegularExpressionMatch match = grammar.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(number(match, 1), number(match, 2), number(match, 3));
    if (!date.isValid())
        return std::nullopt;
    if (match.capturedView(4).isEmpty())
        return LooseDate{QDateTime(date, QTime(0, 0), Qt::LocalTime), true};

    const QTime time(number(match, 4), number(match, 5), number(match, 6),
                     millisecondsOf(match.capturedView(7)));
    if (!time.isValid())
        return std::nullopt;
    QDateTime at;
    if (match.capturedView(8).isEmpty()) {
        at = QDateTime(date, time, Qt::LocalTime);
    } else {
        const std::optional<int> offset = offsetOf(match.capturedView(8));
        if (!offset)
            return std::nullopt;
        // An offset east is ahead of UTC, so it is subtracted: 14:30 at +05:00 becomes 09:30 UTC.
        at = QDateTime(date, time, Qt::UTC).addSecs(-*offset);
    }
    if (!at.isValid())
        return std::nullopt;
    return LooseDate{at, false};
}

std::optional<LooseDate> looseDate(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return parseLooseDate(value.toString());
}

std::optional<QDateTime> looseDateTime(const QJsonValue &value)
{
    const std::optional<LooseDate> date = looseDate(value);
    if (!date)
        return std::nullopt;
    return date->at;
}

} // namespace tavrik
