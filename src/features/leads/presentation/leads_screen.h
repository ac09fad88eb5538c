#pragma once

#include "core/crm/status_catalog.h"
#include "core/design/lists/crm_list_screen.h"
#include "core/pagination/kept_cards.h"
#include "features/leads/domain/lead_filter.h"
#include "features/leads/presentation/lead_card.h"

#include <QCoro/QCoroTask>

namespace tavrik {

class Router;

// The leads not yet converted, most recently changed first: a search on the person's name, a
// stage filter from the lead catalogue, one card per lead (Enter or a click opens the lead's
// page), and an empty view worded by the filter. The filter and the pages loaded live for the
// run, so the list looks the same when the user comes back to it.
class LeadsScreen : public CrmListScreen<LeadCard>
{
    Q_OBJECT
public:
    LeadsScreen(Container &container, Router &router, QWidget *parent = nullptr);

protected:
    void render() override;
    QWidget *emptyView() const override;

private:
    QCoro::Task<> chooseStageFilter();

    Router &m_router;
    // What the cards and the empty view are made with.
    StatusCatalog m_catalog;
    LeadFilter m_filter;
    // Made with m_catalog in that language.
    KeptCards<Lead, LeadCard> m_cards;
    const AppLocalizations *m_cardsLanguage = nullptr;
};

} // namespace tavrik
