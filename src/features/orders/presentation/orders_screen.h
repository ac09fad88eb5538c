#pragma once

#include "core/design/lists/paged_list_view.h"
#include "features/orders/domain/orders_filter.h"
#include "features/orders/domain/sales_order.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class AppScreen;
class Container;
class CrmListSection;
class MasterDetailFrame;
class OrderCommandAction;
class Router;
class SalesOrderCard;
class WatchScope;

// The company's sales orders ("/orders"), twenty at a time, with a search, a filter by state
// and an empty view worded by the filter. On a window at least 1024 wide and 600 high the
// list stands 380 px wide beside the selected order (the first one until the user picks
// another); otherwise Enter or a click opens the order on its own page. Each card's start button
// starts production of its order; its busy state is kept here, by order, while the rows are
// only drawn, and a start that went through reloads the list from its first page.
class OrdersScreen : public QWidget
{
    Q_OBJECT
public:
    OrdersScreen(Container &container, Router &router, QWidget *parent = nullptr);

    CrmListSection *section() const { return m_section; }
    PagedListView<SalesOrder> *list() const { return m_list; }
    SalesOrderCard *card() const { return m_card; }
    MasterDetailFrame *frame() const { return m_frame; }
    bool isWide() const;
    const std::optional<QString> &selected() const;
    // The detail pane's view: an order's view or the placeholder; null in the narrow layout.
    QWidget *detail() const;
    // Whether the start of that order runs now.
    bool isStarting(const QString &order) const;

private:
    void render();
    QWidget *placeholder() const;
    QWidget *emptyView() const;
    QCoro::Task<> chooseStatus();
    void startProduction(const QString &order);
    void followStarts();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    SalesOrderCard *m_card;
    PagedListView<SalesOrder> *m_list;
    CrmListSection *m_section;
    MasterDetailFrame *m_frame = nullptr;
    std::shared_ptr<const AppLocalizations> m_l10n;
    OrdersFilter m_filter;
    QHash<QString, QPointer<OrderCommandAction>> m_starts; // by order
    QVariantAnimation m_spin;                              // turns the busy rings
};

} // namespace tavrik
