#include "core/json/json_numbers.h"

#include "l10n/whole_figure.h"

#include <QMetaType>
#include <QVariant>

#include <cmath>

namespace tavrik {

std::optional<qint64> wholeNumberOf(double number)
{
    // NaN differs from itself, so it fails here too; the range is wholeFigure's.
    if (number != std::trunc(number))
        return std::nullopt;
    return wholeFigure(number, FigureRounding::towardZero);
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

} // namespace tavrik
