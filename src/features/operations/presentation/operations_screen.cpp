/*
 * Shows production and warehouse as two tabs of one screen. The first render builds both tab
 * screens; later ones build them anew only when the localizations object has changed, and hand
 * them to m_host in place of the earlier ones. Pointers from production() and warehouse() are
 * therefore good only until the next rebuild.
 */
#include "features/operations/presentation/operations_screen.h"

#include "core/settings/app_localizations_provider.h"
#include "core/state/state.h"
#include "features/production/presentation/production_screen.h"
#include "features/warehouse/presentation/warehouse_screen.h"
#include "l10n/app_localizations.h"

namespace tavrik {

OperationsScreen::OperationsScreen(Container &container, Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_scope(new WatchScope(container, this, [this] { render(); }))
    , m_host(this)
{
    setObjectName(QStringLiteral("operationsScreen"));
    m_scope->render();
}

void OperationsScreen::render()
{
    const auto l10n = m_scope->watch(appLocalizationsProvider);
    // Only the language changes the hub itself; the lists follow their own providers.
    if (m_host.screen() && l10n == m_l10n)
        return;
    m_l10n = l10n;
    // Read before m_host.show replaces the screen: with Warehouse open this is 1, and the rebuilt
    // hub opens on Warehouse again. The first build starts at 0, Production.
    const int shown = m_host.screen() ? m_host.screen()->currentTab() : 0;
    m_production = new ProductionScreen(m_container, m_router);
    m_warehouse = new WarehouseScreen(m_container, m_router);
    AppScreen::Content content;
    content.title = l10n->operationsHubTitle();
    content.tabs = {{l10n->operationsHubProduction(), m_production, {}},
                    {l10n->operationsHubWarehouse(), m_warehouse, {}}};
    content.fullWidth = true;
    content.initialTab = shown;
    m_host.show(std::move(content));
}

} // namespace tavrik
