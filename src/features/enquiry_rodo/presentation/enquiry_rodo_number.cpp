#include "features/enquiry_rodo/presentation/enquiry_rodo_number.h"

#include <QRegularExpression>

#include <cmath>

namespace tavrik {

namespace {

std::optional<double> decimal(const QString &text)
{
    // Digits with an optional sign and point: no exponent, no grouping, no "NaN" or "inf".
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> readQuantity(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 1.0;
    const std::optional<double> value = decimal(trimmed);
    return value && *value > 0 ? value : std::nullopt;
}

std::optional<double> readUnitPrice(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    const std::optional<double> value = decimal(trimmed);
    return value && *value >= 0 ? value : std::nullopt;
}

} // namespace tavrik
