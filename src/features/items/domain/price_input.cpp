#include "features/items/domain/price_input.h"

#include "l10n/app_localizations.h"
#include "l10n/display_formats.h"
#include "l10n/whole_figure.h"

namespace tavrik::priceInput {

TypedNumber parse(const QString &text, const AppLocalizations &l10n)
{
    return TypedNumber::read(text, l10n, NumberBound::zeroOrMore);
}

NumberPrefill prefill(std::optional<double> price, const AppLocalizations &l10n)
{
    // A price beyond the range of figures is none the user could mean to keep: the field
    // starts empty, as without a price.
    if (!price || !wholeFigure(*price, FigureRounding::halfAwayFromZero))
        return {};
    return {*price, lookupDisplayFormats(l10n.localeName())->tengeFigure(*price)};
}

} // namespace tavrik::priceInput
