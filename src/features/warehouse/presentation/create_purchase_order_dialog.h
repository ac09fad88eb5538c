#pragma once

#include "features/warehouse/presentation/purchasing_dialog.h"

class QLineEdit;

namespace tavrik {

// Creates a purchase order from a material request that can still be ordered, from the typed
// supplier when there is one.
class CreatePurchaseOrderDialog : public PurchasingDialog
{
    Q_OBJECT
public:
    CreatePurchaseOrderDialog(Container &container, QWidget *parent,
                              std::optional<QString> initialRequest, CompletionAction completion,
                              WriteRun *run = nullptr);

    QLineEdit *supplierField() const { return m_supplier; }

protected:
    void render(WatchScope &scope, const AppLocalizations &l10n) override;
    QCoro::Task<DialogOutcome> send(QString selection,
                                    std::shared_ptr<const AppLocalizations> l10n) override;

private:
    QLineEdit *m_supplier = nullptr;
};

} // namespace tavrik
