#pragma once

#include "core/design/screen/app_screen_host.h"
#include "features/sales/domain/sales_tab.h"

#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class Router;
class WatchScope;

// The sales hub ("/sales"): the deal, lead, customer and quote lists under one title as tabs,
// opened on the route's tab. Choosing a tab by hand leaves the route alone; each list keeps its
// own filter, search and pages for the run, so moving between tabs reloads nothing.
class SalesScreen : public QWidget
{
    Q_OBJECT
public:
    SalesScreen(Container &container, Router &router, SalesTab tab, QWidget *parent = nullptr);

    AppScreen *screen() const { return m_host.screen(); }
    // The tab shown now.
    SalesTab currentTab() const;

private:
    void render();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    AppScreenHost m_host;
    SalesTab m_firstTab;
    std::shared_ptr<const AppLocalizations> m_l10n;
};

} // namespace tavrik
