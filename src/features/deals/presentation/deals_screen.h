#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/lists/crm_list_screen.h"
#include "core/pagination/kept_cards.h"
#include "features/deals/domain/deal_filter.h"
#include "features/deals/presentation/deal_card.h"

#include <QCoro/QCoroTask>

namespace tavrik {

class Router;

// The deals the user owns or is assigned to, most recently changed first: a search on the
// organisation, a stage filter from the deal catalogue, one card per deal (Enter or a click
// opens the deal's page), and an empty view worded by the filter. The filter and the pages
// loaded live for the run.
class DealsScreen : public CrmListScreen<DealCard>
{
    Q_OBJECT
public:
    DealsScreen(Container &container, Router &router, QWidget *parent = nullptr);

protected:
    void render() override;
    QWidget *emptyView() const override;

private:
    QCoro::Task<> chooseStageFilter();

    Router &m_router;
    DealFilter m_filter;
    // Made with m_catalog.
    KeptCards<Deal, DealCard> m_cards;
    StatusCatalog m_catalog;
};

} // namespace tavrik
