/*
 * Reads the proposal's typed numbers through one shared reader, giving each its own lower bound
 * and default for empty text.
 */
#include "features/enquiry_rodo/presentation/enquiry_rodo_number.h"

namespace tavrik {

TypedNumber readQuantity(const QString &text, const AppLocalizations &l10n)
{
    return TypedNumber::read(text, l10n, NumberBound::aboveZero, 1.0);
}

TypedNumber readUnitPrice(const QString &text, const AppLocalizations &l10n)
{
    return TypedNumber::read(text, l10n, NumberBound::zeroOrMore, 0.0);
}

} // namespace tavrik
