#pragma once

#include "core/state/container.h"
#include "features/items/presentation/items_dialog.h"

#include <memory>

namespace tavrik {

class AppLocalizations;
class FormField;
class IconButton;
class UnitField;
class WatchScope;

// Adds an item to the catalogue: name and unit required, code, description and sale price
// optional. The unit list is read each time the dialog opens. A success reports "Item added"; a
// failure stays in the dialog with what was typed; either way the list is read again.
class CreateItemDialog : public ItemsDialog
{
    Q_OBJECT
public:
    CreateItemDialog(Container &container, QWidget *parent, WriteRun *run = nullptr);

    FormField *nameField() const { return m_name; }
    UnitField *unitField() const { return m_unit; }
    FormField *codeField() const { return m_code; }
    FormField *descriptionField() const { return m_description; }
    FormField *priceField() const { return m_price; }
    IconButton *closeButton() const { return m_close; }

protected:
    void submit() override;

private:
    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    WatchScope *m_scope;
    IconButton *m_close;
    FormField *m_name;
    UnitField *m_unit;
    FormField *m_code;
    FormField *m_description;
    FormField *m_price;
};

} // namespace tavrik
