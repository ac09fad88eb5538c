#include "features/items/domain/price_input.h"

#include "core/json/loose_json.h"
#include "l10n/whole_figure.h"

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
    // A price beyond the range of figures is none the user could mean to keep: the field
    // starts empty, as without a price.
    const std::optional<qint64> whole = wholeFigure(*price, FigureRounding::halfAwayFromZero);
    return whole ? QString::number(*whole) : QString();
}

} // namespace tavrik::priceInput
