/*
 * A button that keeps the inputs of its dialog for as long as it lives and builds a new dialog
 * from them on demand.
 */
#pragma once

#include "features/warehouse/presentation/create_purchase_order_dialog.h"
#include "features/warehouse/presentation/purchasing_button.h"

#include <optional>

namespace tavrik {

// "Create purchase order" (outlined).
class CreatePurchaseOrderButton : public PurchasingButton
{
    Q_OBJECT
public:
    CreatePurchaseOrderButton(Container &container, const AppLocalizations &l10n,
                              std::optional<QString> initialRequest, CompletionAction completion,
                              WriteRun *run = nullptr, QWidget *parent = nullptr);

    // Narrows the base's return type, so callers get the concrete dialog without a cast.
    CreatePurchaseOrderDialog *open() override;

private:
    // Held by reference, so it must outlive the button.
    Container &m_container;
    std::optional<QString> m_initial;
    CompletionAction m_completion;
};

} // namespace tavrik
