#include "l10n/whole_figure.h"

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
