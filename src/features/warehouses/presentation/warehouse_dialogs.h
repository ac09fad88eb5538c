#pragma once

#include "core/design/overlays/request_dialog.h"
#include "features/warehouses/domain/warehouse_entry.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class FormField;

// Creates a warehouse by the name typed; the name is checked only on confirming. Whatever the
// answer, the dialog waits until the list has been read again.
class CreateWarehouseDialog : public RequestDialog
{
    Q_OBJECT
public:
    CreateWarehouseDialog(Container &container, QWidget *parent);

    FormField *nameField() const { return m_name; }
    // Opens it over its window with the name field focused.
    void openFocused();

Q_SIGNALS:
    // The server created it and the dialog has closed onto the list read again.
    void created(const WarehouseEntry &entry);

protected:
    void submit() override;

private:
    static QCoro::Task<> create(QPointer<CreateWarehouseDialog> self, QString name);

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    FormField *m_name;
};

// Asks before a warehouse is disabled or enabled again, and does it on confirmation; like the
// creation, it waits for the list read again after any answer.
class WarehouseStateDialog : public RequestDialog
{
    Q_OBJECT
public:
    WarehouseStateDialog(Container &container, QWidget *parent, WarehouseEntry entry, bool disable);

protected:
    void submit() override;

private:
    static QCoro::Task<> change(QPointer<WarehouseStateDialog> self);

    Container &m_container;
    std::shared_ptr<const AppLocalizations> m_l10n;
    WarehouseEntry m_entry;
    bool m_disable;
};

} // namespace tavrik
