#pragma once

#include "features/warehouse/presentation/purchasing_dialog.h"

namespace tavrik {

// Receives what is outstanding on a purchase order that can still be received.
class ReceiveDeliveryDialog : public PurchasingDialog
{
    Q_OBJECT
public:
    ReceiveDeliveryDialog(Container &container, QWidget *parent, CompletionAction completion,
                          WriteRun *run = nullptr);

protected:
    void render(WatchScope &scope, const AppLocalizations &l10n) override;
    QCoro::Task<DialogOutcome> send(QString selection,
                                    std::shared_ptr<const AppLocalizations> l10n) override;
};

} // namespace tavrik
