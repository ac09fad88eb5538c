#pragma once

#include "core/design/screen/status_list_screen.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/domain/orders_filter.h"
#include "features/orders/domain/sales_order.h"
#include "features/orders/presentation/sales_order_card.h"

#include <QHash>
#include <QPointer>
#include <QVariantAnimation>

namespace tavrik {

class OrderCommandAction;
class Router;

// The company's sales orders ("/orders"), twenty at a time, with a search, a filter by state
// and an empty view worded by the filter. On a window at least 1024 wide and 600 high the
// list stands 380 px wide beside the selected order (the first one until the user picks
// another); otherwise Enter or a click opens the order on its own page. Each card's start button
// starts production of its order; its busy state is kept here, by order, while the rows are
// only drawn, and a start that went through reloads the list from its first page.
class OrdersScreen
    : public StatusListScreen<SalesOrder, SalesOrderCard, OrdersFilter, OrdersController>
{
    Q_OBJECT
public:
    OrdersScreen(Container &container, Router &router, QWidget *parent = nullptr);

    bool isWide() const;
    const std::optional<QString> &selected() const;
    // The detail pane's view: an order's view or the placeholder; null in the narrow layout.
    QWidget *detail() const;
    // Whether the start of that order runs now.
    bool isStarting(const QString &order) const;

private:
    static Content listContent();
    void startProduction(const QString &order);
    void followStarts();

    Router &m_router;
    QHash<QString, QPointer<OrderCommandAction>> m_starts; // by order
    QVariantAnimation m_spin;                              // turns the busy rings
};

} // namespace tavrik
