#include "core/json/json_numbers.h"

#include <QLocale>
#include <QMetaType>
#include <QVariant>

#include <cmath>

namespace tavrik {

std::optional<qint64> wholeNumberOf(double number)
{
    // 2^63 is exact as a double; qint64's maximum is not (it rounds up to 2^63).
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(number) || number != std::trunc(number) || number < -limit ||
        number >= limit)
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::optional<qint64> jsonInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // A number written without fraction or exponent that fits is kept as an integer.
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong)
        return exact.toLongLong();
    return wholeNumberOf(value.toDouble());
}

QString plainNumberText(double number)
{
    if (const std::optional<qint64> whole = wholeNumberOf(number))
        return QString::number(*whole);
    return QString::number(number, 'f', QLocale::FloatingPointShortest);
}

} // namespace tavrik
