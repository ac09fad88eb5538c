#pragma once

#include "core/design/lists/paged_list_view.h"
#include "features/warehouse/presentation/stock_item_row.h"

#include <QSet>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class Container;
class CrmListSection;
class MasterDetailFrame;
class Router;
class StockItemCard;
class WatchScope;

// The company's stock by item (the warehouse tab of the hub), with a search kept for the run.
// On a window at least 1024 wide and 600 high the list stands 380 px wide beside the selected
// item's detail (the first item once the list has loaded, until the user picks another; kept
// when the search changes); otherwise a click or Enter opens a card in place to show the item's
// balance in each warehouse, read once per item and kept, with "Open" leading to the item's page.
class WarehouseScreen : public QWidget
{
    Q_OBJECT
public:
    WarehouseScreen(Container &container, Router &router, QWidget *parent = nullptr);

    CrmListSection *section() const { return m_section; }
    PagedListView<StockItemRow> *list() const { return m_list; }
    StockItemCard *card() const { return m_card; }
    MasterDetailFrame *frame() const { return m_frame; }
    bool isExpanded(const QString &code) const { return m_expanded.contains(code); }

    // Opens or closes the card of that item in place (the narrow layout).
    void toggle(const QString &code);

private:
    void render();
    void followLoading(bool loading);
    QWidget *placeholder() const;
    QWidget *emptyView() const;

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    StockItemCard *m_card;
    PagedListView<StockItemRow> *m_list;
    CrmListSection *m_section;
    MasterDetailFrame *m_frame = nullptr;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::optional<QString> m_search;
    QSet<QString> m_expanded;
    // What the rows showed last: a change of either changes row heights in place.
    QHash<QString, StockBalancesLook> m_shownOpened;
    bool m_shownExpandable = false;
    QVariantAnimation m_loadingBar;
};

} // namespace tavrik
