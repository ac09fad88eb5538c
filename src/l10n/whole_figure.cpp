#include "l10n/whole_figure.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavrik {

std::optional<qint64> wholeFigure(double value, FigureRounding rounding)
{
    // 2^63 is exact as a double and is the first value qint64 cannot hold; -2^63 it can.
    constexpr double limit = 9223372036854775808.0;
    const double whole =
        rounding == FigureRounding::towardZero ? std::trunc(value) : std::round(value);
    if (!(whole >= -limit && whole < limit))
        return std::nullopt;
    return static_cast<qint64>(whole);
}

double figureAsItStands(double value)
{
    if (!std::isfinite(value) || value == std::trunc(value))
        return value;
    // Fifteen significant digits and back, in the C form whatever the process's locale.
    char digits[32];
    const auto written =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::general, 15);
    double stands = value;
    std::from_chars(std::begin(digits), written.ptr, stands);
    return stands;
}

namespace {

// The decimals of a figure as the server wrote it: the fraction digits of the shortest decimal
// form that reads back as the same double (718.5 has 1, 0.001 has 3, 1250000 none).
int decimalsOf(double value)
{
    // The shortest fixed form of any double fits: at most 309 digits before the point, or
    // some 325 after it.
    char digits[400];
    const auto written =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed);
    const char *point = std::find(std::begin(digits), written.ptr, '.');
    return point == written.ptr ? 0 : int(written.ptr - point - 1);
}

} // namespace

double figureDifference(double minuend, double subtrahend)
{
    const double difference = minuend - subtrahend;
    if (!std::isfinite(minuend) || !std::isfinite(subtrahend) || !std::isfinite(difference))
        return difference;
    // The exact difference of two decimals has no more decimals than they have; the binary one
    // lies within a last digit of the larger of them, far closer than half of the last decimal.
    const int decimals = std::max(decimalsOf(minuend), decimalsOf(subtrahend));
    char digits[800];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), difference,
                                       std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return difference;
    double stands = difference;
    std::from_chars(std::begin(digits), written.ptr, stands);
    // A difference that comes to nothing is 0, never -0.
    return stands == 0 ? 0.0 : stands;
}

std::optional<qint64> figureSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

QString figureText(std::optional<qint64> figure)
{
    return figure ? QString::number(*figure) : noFigure;
}

} // namespace tavrik
