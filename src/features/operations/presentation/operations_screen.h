#pragma once

#include "core/design/screen/app_screen_host.h"

#include <QWidget>

#include <memory>

namespace tavrik {

class AppLocalizations;
class Container;
class ProductionScreen;
class Router;
class WarehouseScreen;
class WatchScope;

// The production hub ("/dashboard/production"): the work orders and the stock under one title
// as two tabs, Production first, at full width so that each list can stand beside its detail.
// The hub holds nothing of its own: each list keeps its search, filter and pages in its
// providers for the run, so moving between the tabs reloads nothing.
class OperationsScreen : public QWidget
{
    Q_OBJECT
public:
    OperationsScreen(Container &container, Router &router, QWidget *parent = nullptr);

    AppScreen *screen() const { return m_host.screen(); }
    ProductionScreen *production() const { return m_production; }
    WarehouseScreen *warehouse() const { return m_warehouse; }

private:
    void render();

    Container &m_container;
    Router &m_router;
    WatchScope *m_scope;
    AppScreenHost m_host;
    std::shared_ptr<const AppLocalizations> m_l10n;
    ProductionScreen *m_production = nullptr;
    WarehouseScreen *m_warehouse = nullptr;
};

} // namespace tavrik
