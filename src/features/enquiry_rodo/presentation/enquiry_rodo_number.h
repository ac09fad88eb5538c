#pragma once

#include "l10n/typed_number.h"

#include <QString>

namespace tavrik {

class AppLocalizations;

// The proposal's numbers as typed, read as the interface language writes numbers: an empty
// text is the default (quantity 1, unit price 0); a quantity must be above 0, a price 0 or more.
TypedNumber readQuantity(const QString &text, const AppLocalizations &l10n);
TypedNumber readUnitPrice(const QString &text, const AppLocalizations &l10n);

} // namespace tavrik
