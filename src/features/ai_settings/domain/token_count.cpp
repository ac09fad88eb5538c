/*
 * Reads the usage report's counts from JSON and prepares counts, durations and shares for display.
 * Counts stay whole 64-bit numbers throughout, and a share is worked out in 128-bit integers, so
 * no step of it passes through floating point.
 */
#include "features/ai_settings/domain/token_count.h"

#include "core/api/json_type_error.h"
#include "core/json/json_numbers.h"
#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tavrik {

qint64 strictCount(const QJsonValue &value, const char *key)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    const std::optional<JsonFigure> figure = jsonFigure(value);
    if (!figure)
        throw JsonTypeError(std::string(key) + " is not a number");
    // A figure already held as a whole number is used directly; otherwise the fraction is dropped,
    // so 12.7 gives 12 and -12.7 gives -12.
    const std::optional<qint64> cut =
        figure->whole ? figure->whole : wholeFigure(figure->number, FigureRounding::towardZero);
    if (!cut)
        throw JsonTypeError(std::string(key) + " is out of range");
    return *cut;
}

QString formatTokenCount(qint64 count)
{
    const QString text = QString::number(count);
    const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString grouped = text.left(sign);
    const qsizetype digits = text.size() - sign;
    for (qsizetype i = 0; i < digits; ++i) {
        // A space goes before each digit that has a multiple of three digits left, itself
        // included. For "-1234567" there are 7 digits, so spaces fall at i = 1 and i = 4, giving
        // "-1 234 567". The test i > 0 prevents a leading space when the digits number 3, 6 and so
        // on.
        if (i > 0 && (digits - i) % 3 == 0)
            grouped += QLatin1Char(' ');
        grouped += text.at(sign + i);
    }
    return grouped;
}

QString formatSeconds(double seconds, const DisplayFormats &formats)
{
    return formats.oneDecimal(seconds);
}

int ratePercent(qint64 part, qint64 total)
{
    if (total <= 0)
        return 0;
    // Twice the exact quotient, so that a half rounds up in magnitude: (2n + d) / 2d.
    const __int128 scaled = static_cast<__int128>(part) * 100;
    const __int128 magnitude = scaled < 0 ? -scaled : scaled;
    // For 23 of 40 this is (4600 + 40) / 80 = 58, and for 1 of 3 it is (200 + 3) / 6 = 33. Working
    // on the magnitude lets the truncating division round negative parts the same way.
    const __int128 rounded = (2 * magnitude + total) / (2 * static_cast<__int128>(total));
    // A part larger than the whole is the server's mistake; it must not wrap around.
    const __int128 bounded = std::min<__int128>(rounded, std::numeric_limits<int>::max());
    return static_cast<int>(scaled < 0 ? -bounded : bounded);
}

} // namespace tavrik
