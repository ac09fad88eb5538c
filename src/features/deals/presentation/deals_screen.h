#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/lists/paged_list_view.h"
#include "features/deals/domain/deal_filter.h"
#include "features/deals/presentation/deal_card.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class CrmListSection;
class Router;
class WatchScope;

// The deals the user owns or is assigned to, most recently changed first: a search on the
// organisation, a stage filter from the deal catalogue, one card per deal (Enter or a click
// opens the deal's page), and an empty view worded by the filter. The filter and the pages
// loaded live for the run.
class DealsScreen : public QWidget
{
    Q_OBJECT
public:
    DealsScreen(Container &container, Router &router, QWidget *parent = nullptr);

    CrmListSection *section() const { return m_section; }
    PagedListView<DealCard> *list() const { return m_list; }

private:
    void render();
    QWidget *emptyView() const;
    QCoro::Task<> chooseStageFilter();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    CrmListSection *m_section;
    PagedListView<DealCard> *m_list;
    std::shared_ptr<const AppLocalizations> m_l10n;
    DealFilter m_filter;
};

} // namespace tavrik
