#pragma once

#include "core/design/lists/paged_list_view.h"
#include "features/customers/presentation/customer_card.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace tavrik {

class AppLocalizations;
class Container;
class CrmListSection;
class Router;
class WatchScope;

// The customers, most recently changed first: a search on the organisation name (no filter),
// one card per customer (Enter or a click opens its page), and an empty view worded by the
// search. The search and the pages loaded live for the run.
class CustomersScreen : public QWidget
{
    Q_OBJECT
public:
    CustomersScreen(Container &container, Router &router, QWidget *parent = nullptr);

    CrmListSection *section() const { return m_section; }
    PagedListView<CustomerCard> *list() const { return m_list; }

private:
    void render();
    QWidget *emptyView() const;

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    CrmListSection *m_section;
    PagedListView<CustomerCard> *m_list;
    std::shared_ptr<const AppLocalizations> m_l10n;
    std::optional<QString> m_search;
};

} // namespace tavrik
