#pragma once

#include "features/warehouse/domain/purchase_order_result.h"
#include "features/warehouse/domain/purchasing_choices.h"
#include "features/warehouse/domain/receipt_result.h"

#include <QString>

#include <optional>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;

// What one choice of a purchasing dialog shows.
struct ChoiceRowTexts
{
    QString name; // what a confirmation sends
    QString title;
    QString subtitle;
    std::optional<QString> trailing; // the order's amount

    friend bool operator==(const ChoiceRowTexts &, const ChoiceRowTexts &) = default;
};

// "Needed by: " and the date, else the name; below, the name, the request date and the share
// already ordered (whole percent, only above 0).
ChoiceRowTexts requestRowTexts(const OrderableMaterialRequest &request,
                               const AppLocalizations &l10n);
// The supplier, else the name; below, the name, "Expected: " and the date, and the share already
// received; the total in tenge when above 0.
ChoiceRowTexts orderRowTexts(const ReceivablePurchaseOrder &order, const AppLocalizations &l10n,
                             const DisplayFormats &formats);

// What a purchasing dialog reports once the server answered, and whether the caller's reload runs.
struct DialogOutcome
{
    QString message;
    bool runsCompletion = false;

    friend bool operator==(const DialogOutcome &, const DialogOutcome &) = default;
};

DialogOutcome purchaseOrderOutcome(const PurchaseOrderResult &result, const AppLocalizations &l10n);
DialogOutcome receiptOutcome(const ReceiptResult &result, const AppLocalizations &l10n);

} // namespace tavrik
