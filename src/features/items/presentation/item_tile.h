#pragma once

#include "features/items/domain/item.h"

#include <QWidget>

#include <functional>

namespace tavrik {

class AppLocalizations;
class DisplayFormats;
class IconButton;

// One catalogue item on a card: its name, its code when it says more than the name, the unit
// chip ("—" without a unit), the description, and the price with the button that changes it.
class ItemTile : public QWidget
{
    Q_OBJECT
public:
    ItemTile(const Item &item, const AppLocalizations &l10n, const DisplayFormats &formats,
             std::function<void()> changePrice, QWidget *parent = nullptr);

    IconButton *changePriceButton() const { return m_changePrice; }

private:
    IconButton *m_changePrice;
};

} // namespace tavrik
