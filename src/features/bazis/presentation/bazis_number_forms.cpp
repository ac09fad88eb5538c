#include "features/bazis/presentation/bazis_number_forms.h"

#include <QLocale>

#include <cmath>

namespace tavrik::bazis {

namespace {

QString wholeText(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("—");
    // std::round takes halves away from zero; written from the double, so no integer overflow.
    return QString::number(std::round(*value), 'f', 0);
}

} // namespace

QString quantityText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString dimensionsText(std::optional<double> length, std::optional<double> width,
                       std::optional<double> thickness)
{
    return wholeText(length) + QStringLiteral(" × ") + wholeText(width) + QStringLiteral(" × ") +
           wholeText(thickness) + QStringLiteral(" мм");
}

} // namespace tavrik::bazis
