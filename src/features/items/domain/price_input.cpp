#include "features/items/domain/price_input.h"

#include "core/json/loose_json.h"

#include <cmath>

namespace tavrik::priceInput {

std::optional<double> parse(const QString &text)
{
    const std::optional<double> number = parseDecimal(text.trimmed());
    if (!number || *number < 0)
        return std::nullopt;
    return number;
}

QString rounded(std::optional<double> price)
{
    if (!price)
        return {};
    const double whole = std::round(*price);
    // -0.4 rounds to -0: no minus sign in the field.
    return QString::number(whole == 0 ? 0.0 : whole, 'f', 0);
}

} // namespace tavrik::priceInput
