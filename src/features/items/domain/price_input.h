#pragma once

#include "l10n/number_prefill.h"
#include "l10n/typed_number.h"

#include <QString>

#include <optional>

namespace tavrik::priceInput {

// A typed price, read as the interface language writes numbers: 0 or more. An empty text is
// refused as empty; the caller decides whether a price may be left out.
TypedNumber parse(const QString &text, const AppLocalizations &l10n);

// What a price field starts with: the price as it stands, in the form money takes in the
// interface language without the sign ("1 250 000", "4 875 000,50"; parse reads it back), the
// price itself when confirmed unchanged; or empty (also for a price beyond the range of figures).
NumberPrefill prefill(std::optional<double> price, const AppLocalizations &l10n);

} // namespace tavrik::priceInput
