#pragma once

#include "l10n/typed_number.h"

#include <QString>

#include <optional>

namespace tavrik::priceInput {

// A typed price, read as the interface language writes numbers: 0 or more. An empty text is
// refused as empty; the caller decides whether a price may be left out.
TypedNumber parse(const QString &text, const AppLocalizations &l10n);

// What a price field starts with: the price rounded to a whole number, grouped as the interface
// language writes numbers ("1 250 000"; parse reads it back), or empty (also for a price beyond
// the range of figures).
QString rounded(std::optional<double> price, const AppLocalizations &l10n);

} // namespace tavrik::priceInput
