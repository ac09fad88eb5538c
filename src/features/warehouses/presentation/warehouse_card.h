#pragma once

#include "core/design/cards/app_card.h"
#include "features/warehouses/domain/warehouse_entry.h"

#include <functional>

namespace tavrik {

class AppLocalizations;
class IconButton;

// One warehouse: the avatar coloured by its state, the name (and the identifier when it
// differs), the positions count, the "Shipping Default" or "Disabled" chip, and the action: the
// enable button for a disabled warehouse, nothing for the shipping default, else the menu
// (also on a right-click) to make it the shipping default or disable it.
class WarehouseCard : public AppCard
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(const WarehouseEntry &)> setShippingDefault;
        std::function<void(const WarehouseEntry &)> disable;
        std::function<void(const WarehouseEntry &)> enable;
    };

    WarehouseCard(const WarehouseEntry &entry, const AppLocalizations &l10n, Actions actions,
                  QWidget *parent = nullptr);

    const WarehouseEntry &entry() const { return m_entry; }
    // The enable or menu button; null for the shipping default.
    IconButton *control() const { return m_control; }
    // Opens the menu at that point of the screen (warehouses that have one).
    void openMenu(const QPoint &globalPosition, Qt::Alignment side = Qt::AlignLeft);

private:
    QWidget *texts(const AppLocalizations &l10n);

    WarehouseEntry m_entry;
    Actions m_actions;
    IconButton *m_control = nullptr;
    QString m_setDefaultLabel;
    QString m_disableLabel;
};

} // namespace tavrik
