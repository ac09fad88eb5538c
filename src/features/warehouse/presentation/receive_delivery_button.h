/*
 * Declares the button that keeps the container and the completion needed to open a receiving
 * dialog on request.
 */
#pragma once

#include "features/warehouse/presentation/purchasing_button.h"
#include "features/warehouse/presentation/receive_delivery_dialog.h"

namespace tavrik {

// "Receive delivery" (tonal, with a warehouse icon).
class ReceiveDeliveryButton : public PurchasingButton
{
    Q_OBJECT
public:
    ReceiveDeliveryButton(Container &container, const AppLocalizations &l10n,
                          CompletionAction completion, WriteRun *run = nullptr,
                          QWidget *parent = nullptr);

    ReceiveDeliveryDialog *open() override;

private:
    // Held by reference, so the container must outlive the button.
    Container &m_container;
    CompletionAction m_completion;
};

} // namespace tavrik
