#pragma once

#include "core/state/container.h"
#include "features/items/domain/item.h"
#include "features/items/presentation/items_dialog.h"
#include "l10n/number_prefill.h"

#include <memory>

class QPushButton;

namespace tavrik {

class AppLocalizations;
class FormField;

// Changes one item's price. The field starts with the current price as it stands (empty
// without a price), and confirmed unchanged sends that price; a success reports "Price updated";
// either way the list is read again.
class SetPriceDialog : public ItemsDialog
{
    Q_OBJECT
public:
    SetPriceDialog(Container &container, QWidget *parent, Item item, WriteRun *run = nullptr);

    FormField *priceField() const { return m_price; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void submit() override;

private:
    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    Item m_item;
    NumberPrefill m_prefill;
    FormField *m_price;
    QPushButton *m_cancel;
};

} // namespace tavrik
