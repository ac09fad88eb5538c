#pragma once

#include "core/design/screen/master_detail_list_screen.h"
#include "features/warehouse/presentation/stock_item_row.h"

#include <QStringList>
#include <QVariantAnimation>

#include <optional>

namespace tavrik {

class Router;
class StockItemCard;

// The company's stock by item (the warehouse tab of the hub), with a search kept for the run.
// On a window at least 1024 wide and 600 high the list stands 380 px wide beside the selected
// item's detail (the first item once the list has loaded, until the user picks another; kept
// when the search changes); otherwise a click or Enter opens a card in place to show the item's
// balance in each warehouse, read once per item and kept, with "Open" leading to the item's page.
// Esc closes such a card before anything else: the one the keyboard is on, else the last opened.
class WarehouseScreen : public MasterDetailListScreen<StockItemRow>
{
    Q_OBJECT
public:
    WarehouseScreen(Container &container, Router &router, QWidget *parent = nullptr);

    StockItemCard *card() const { return m_card; }
    bool isExpanded(const QString &code) const { return m_expanded.contains(code); }

    // Opens or closes the card of that item in place (the narrow layout).
    void toggle(const QString &code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void render() override;
    QWidget *placeholder() const override;
    QWidget *emptyView() const override;
    // Cards open in place only on a narrow window.
    void followWide() override;

private:
    void followLoading(bool loading);
    // Closes the open card on top (see above); false when no card shows.
    bool closeTopCard();
    std::optional<QString> topCard() const;

    Router &m_router;
    StockItemCard *m_card;
    std::optional<QString> m_search;
    QStringList m_expanded; // in the order opened
    // What the rows showed last: a change of either changes row heights in place.
    QHash<QString, StockBalancesLook> m_shownOpened;
    bool m_shownExpandable = false;
    QVariantAnimation m_loadingBar;
};

} // namespace tavrik
