#pragma once

#include "features/production/domain/complete_operation_result.h"
#include "l10n/number_prefill.h"
#include "l10n/typed_number.h"

#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;

// The rules of completing an operation, apart from the dialog that applies them.
namespace operationCompletion {

// The pay per good piece the preview counts with, in tenge.
inline constexpr double pieceRate = 150.0;

// The good quantity proposed: what is still open of the planned quantity, at the decimals the
// two have (10 − 9.7 is 0.3); 0 when nothing is (a second report of a done operation is never
// proposed).
double initialGoodQuantity(double quantity, double completedQty);
// A quantity as the field shows it, as the interface language writes numbers: whole numbers
// without a fraction (6), others as they stand ("2.5", Russian "2,5"), grouped ("1 200");
// readQuantity reads it back as the same quantity.
QString quantityText(double quantity, const AppLocalizations &l10n);
// What the good quantity field starts with: initialGoodQuantity in quantityText's form, and
// confirmed unchanged that very quantity.
NumberPrefill goodQuantityPrefill(double quantity, double completedQty,
                                  const AppLocalizations &l10n);
// A typed quantity, read as the interface language writes numbers: 0 or more.
TypedNumber readQuantity(const QString &text, const AppLocalizations &l10n);
// The piece-rate preview of a typed good quantity in Russian whatever the interface language
// ("Сдельно: ~1 500 ₸", "Сдельно: ~0,45 ₸", tenge in the Russian money form); "Сдельно: —" for an
// amount beyond the range of figures; none when the quantity is not above 0 or does not read.
std::optional<QString> piecePreview(const QString &goodText, const AppLocalizations &l10n);

// What the dialog does with an answer of the server.
struct Outcome
{
    QString message;
    bool reloads = false; // whether the caller's reload runs
    friend bool operator==(const Outcome &, const Outcome &) = default;
};
Outcome outcomeOf(const CompleteOperationResult &result, const QString &title,
                  const AppLocalizations &l10n);

} // namespace operationCompletion

} // namespace tavrik
