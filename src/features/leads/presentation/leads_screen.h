#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/lists/paged_list_view.h"
#include "features/leads/domain/lead_filter.h"
#include "features/leads/presentation/lead_card.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class CrmListSection;
class Router;
class WatchScope;

// The leads not yet converted, most recently changed first: a search on the person's name, a
// stage filter from the lead catalogue, one card per lead (Enter or a click opens the lead's
// page), and an empty view worded by the filter. The filter and the pages loaded live for the
// run, so the list looks the same when the user comes back to it.
class LeadsScreen : public QWidget
{
    Q_OBJECT
public:
    LeadsScreen(Container &container, Router &router, QWidget *parent = nullptr);

    CrmListSection *section() const { return m_section; }
    PagedListView<LeadCard> *list() const { return m_list; }

private:
    void render();
    QWidget *emptyView() const;
    QCoro::Task<> chooseStageFilter();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    CrmListSection *m_section;
    PagedListView<LeadCard> *m_list;
    // What the cards and the empty view are made with.
    std::shared_ptr<const AppLocalizations> m_l10n;
    StatusCatalog m_catalog;
    LeadFilter m_filter;
};

} // namespace tavrik
