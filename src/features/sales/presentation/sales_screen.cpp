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
    m_scope->render();
}

SalesTab SalesScreen::currentTab() const
{
    if (!m_host.screen())
        return m_firstTab;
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
    content.tabs = {{l10n->salesTabDeals(), new DealsScreen(m_container, m_router)},
                    {l10n->salesTabLeads(), new LeadsScreen(m_container, m_router)},
                    {l10n->salesTabCustomers(), new CustomersScreen(m_container, m_router)},
                    {l10n->salesTabQuotes(), new QuotesScreen(m_container)}};
    content.initialTab = static_cast<int>(currentTab());
    m_host.show(std::move(content));
}

} // namespace tavrik
