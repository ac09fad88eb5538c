#pragma once

#include "core/design/lists/crm_list_screen.h"
#include "core/pagination/kept_cards.h"
#include "features/customers/presentation/customer_card.h"

#include <optional>

namespace tavrik {

class Router;

// The customers, most recently changed first: a search on the organisation name (no filter),
// one card per customer (Enter or a click opens its page), and an empty view worded by the
// search. The search and the pages loaded live for the run.
class CustomersScreen : public CrmListScreen<CustomerCard>
{
    Q_OBJECT
public:
    CustomersScreen(Container &container, Router &router, QWidget *parent = nullptr);

protected:
    void render() override;
    QWidget *emptyView() const override;

private:
    Router &m_router;
    std::optional<QString> m_search;
    KeptCards<Customer, CustomerCard> m_cards;
};

} // namespace tavrik
