/*
 * Builds the sales hub's four tabs and builds them again when the language changes. A WatchScope
 * runs render(), which describes the title and tabs and gives them to m_host; the tab in use is
 * carried over to the new content. The lists are made by factories, not by render() itself.
 */
#include "features/sales/presentation/sales_screen.h"

#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/customers/presentation/customers_screen.h"
#include "features/deals/presentation/deals_screen.h"
#include "features/leads/presentation/leads_screen.h"
#include "features/quotes/presentation/quotes_screen.h"

namespace tavrik {

SalesScreen::SalesScreen(Container &container, Router &router, SalesTab tab, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
    , m_firstTab(tab)
{
    setObjectName(QStringLiteral("salesScreen"));
    // Run last: render() needs m_host and m_firstTab already set.
    m_scope->render();
}

SalesTab SalesScreen::currentTab() const
{
    if (!m_host.screen())
        return m_firstTab;
    // The cast relies on content.tabs standing in the order of SalesTab: index 2 is customers in
    // both.
    return static_cast<SalesTab>(m_host.screen()->currentTab());
}

void SalesScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // Only the language changes the hub itself; the lists follow their own providers.
    if (m_host.screen() && l10n == m_l10n)
        return;
    m_l10n = l10n;
    AppScreen::Content content;
    content.title = l10n->salesTitle();
    // Each list reads the server when its tab is first shown, not all four on arrival.
    Container *container = &m_container;
    // The factories copy these pointers instead of capturing this; the container and router must
    // outlive the lists.
    Router *router = &m_router;
    content.tabs = {
        {l10n->salesTabDeals(), nullptr,
         [container, router] { return new DealsScreen(*container, *router); }},
        {l10n->salesTabLeads(), nullptr,
         [container, router] { return new LeadsScreen(*container, *router); }},
        {l10n->salesTabCustomers(), nullptr,
         [container, router] { return new CustomersScreen(*container, *router); }},
        {l10n->salesTabQuotes(), nullptr, [container] { return new QuotesScreen(*container); }}};
    // Read before show() is given the new content: on the first pass this is m_firstTab,
    // afterwards the tab the user is on.
    content.initialTab = static_cast<int>(currentTab());
    m_host.show(std::move(content));
}

} // namespace tavrik
