#pragma once

#include "core/design/lists/paged_list_view.h"
#include "features/production/domain/production_filter.h"
#include "features/production/domain/work_order.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class CrmListSection;
class MasterDetailFrame;
class Router;
class WatchScope;
class WorkOrderCard;

// The work orders of the company (the production tab of the hub), twenty at a time, with a
// search, a filter by state and an empty view worded by the filter. On a window at least 1024
// wide and 600 high the list stands 380 px wide beside the selected work order (the first one
// once the list has loaded, until the user picks another; kept when the filter changes);
// otherwise a click or Enter opens the work order on its own page.
class ProductionScreen : public QWidget
{
    Q_OBJECT
public:
    ProductionScreen(Container &container, Router &router, QWidget *parent = nullptr);

    CrmListSection *section() const { return m_section; }
    PagedListView<WorkOrder> *list() const { return m_list; }
    WorkOrderCard *card() const { return m_card; }
    MasterDetailFrame *frame() const { return m_frame; }

private:
    void render();
    QWidget *placeholder() const;
    QWidget *emptyView() const;
    QCoro::Task<> chooseStatus();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    WorkOrderCard *m_card;
    PagedListView<WorkOrder> *m_list;
    CrmListSection *m_section;
    MasterDetailFrame *m_frame = nullptr;
    std::shared_ptr<const AppLocalizations> m_l10n;
    ProductionFilter m_filter;
};

} // namespace tavrik
