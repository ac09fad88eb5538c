/*
 * Turns a matched route into the widget that shows it, and starts early reads for two of the
 * pages. The route's name is compared with one known name after another, and the first match
 * builds its screen. Each screen gets the container, and some also get the router. Values from the
 * location reach a screen in two ways: path parameters through the page's own param call, and
 * query values or text handed along with the navigation through RouteArguments. The early reads
 * build no widgets; they only touch the providers, so they can run before the page is created.
 */
#include "app/page_factory.h"

#include "app/route_arguments.h"
#include "core/navigation/not_found_page.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "features/admin_stats/presentation/admin_stats_screen.h"
#include "features/ai_settings/presentation/ai_settings_screen.h"
#include "features/approvals/presentation/approvals_screen.h"
#include "features/assistant/data/assistant_info.h"
#include "features/assistant/presentation/chat_screen.h"
#include "features/auth/presentation/claim_screen.h"
#include "features/auth/presentation/join_invite_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/register_screen.h"
#include "features/auth/presentation/splash_screen.h"
#include "features/bazis/presentation/bazis_import_screen.h"
#include "features/channel_settings/presentation/channel_settings_screen.h"
#include "features/company_details/presentation/company_details_screen.h"
#include "features/customers/presentation/customer_detail_screen.h"
#include "features/dashboard/application/dashboard_controller.h"
#include "features/dashboard/presentation/dashboard_screen.h"
#include "features/deals/presentation/deal_detail_screen.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_screen.h"
#include "features/hardware/presentation/hardware_screen.h"
#include "features/integration_settings/presentation/integration_settings_screen.h"
#include "features/items/presentation/items_screen.h"
#include "features/leads/presentation/lead_detail_screen.h"
#include "features/materials/presentation/materials_screen.h"
#include "features/memory/presentation/memory_screen.h"
#include "features/notifications/presentation/notifications_screen.h"
#include "features/operations/presentation/delivery_centre_screen.h"
#include "features/operations/presentation/operations_screen.h"
#include "features/operations/presentation/work_instructions_screen.h"
#include "features/orders/presentation/order_detail_screen.h"
#include "features/orders/presentation/orders_screen.h"
#include "features/outbox/presentation/outbox_screen.h"
#include "features/production/presentation/work_order_detail_screen.h"
#include "features/production/presentation/workstations_screen.h"
#include "features/profile/presentation/profile_screen.h"
#include "features/sales/presentation/sales_screen.h"
#include "features/search/presentation/search_screen.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/tasks/presentation/tasks_screen.h"
#include "features/team/presentation/team_screen.h"
#include "features/today/presentation/today_screen.h"
#include "features/warehouse/presentation/stock_detail_view.h"
#include "features/warehouses/presentation/warehouses_screen.h"

namespace tavrik {

// The result is a new widget on each call, with no parent passed to it, so the caller has to place
// it in a widget tree or delete it. Nothing is cached here: showing the same route twice through
// this function gives two separate screens.
QWidget *createPage(Container &container, Router &router, const MatchedPage &page)
{
    if (page.name == RouteName::splash)
        return new SplashScreen(&container);
    if (page.name == RouteName::login)
        return new LoginScreen(container, router);
    // Only text handed along with the navigation counts here, not a `server` in the query. Without
    // such text the screen gets an empty string.
    if (page.name == RouteName::registration)
        return new RegisterScreen(container, router, RouteArguments::handedServer(page));
    // The invitation's token comes from the route's parameters, while the server comes from the
    // navigation, as for registration. The two travel separately, so a token can arrive with an
    // empty server.
    if (page.name == RouteName::joinInvite)
        return new JoinInviteScreen(container, router, page.param(QStringLiteral("token")),
                                    RouteArguments::handedServer(page));
    // Unlike the two pages above, this one also accepts the server from the query, so an address
    // such as "/…?server=x" can fill it when no text was handed along.
    if (page.name == RouteName::claim)
        return new ClaimScreen(container, router, RouteArguments::claimServer(page));
    if (page.name == RouteName::chat)
        return new ChatScreen(container);
    if (page.name == RouteName::settings)
        return new SettingsScreen(container, router);
    if (page.name == RouteName::aiSettings)
        return new AiSettingsScreen(container);
    if (page.name == RouteName::memory)
        return new MemoryScreen(container);
    if (page.name == RouteName::profile)
        return new ProfileScreen(container, router);
    if (page.name == RouteName::dashboard)
        return new DashboardScreen(container, router);
    if (page.name == RouteName::approvals)
        return new ApprovalsScreen(container);
    if (page.name == RouteName::operations)
        return new OperationsScreen(container, router);
    if (page.name == RouteName::notifications)
        return new NotificationsScreen(container, router);
    // The tab is worked out from the query once, when the screen is built; this function does not
    // pass on later changes.
    if (page.name == RouteName::sales)
        return new SalesScreen(container, router, RouteArguments::salesTab(page));
    // The key given to param has to be spelled as the route table spells it. Most detail routes
    // use "id", but stock uses "itemCode", an order uses "name" and a workstation uses
    // "workstation", so a key renamed in one place must be renamed in the other.
    if (page.name == RouteName::dealDetail)
        return new DealDetailScreen(container, page.param(QStringLiteral("id")));
    if (page.name == RouteName::customerDetail)
        return new CustomerDetailScreen(container, page.param(QStringLiteral("id")));
    if (page.name == RouteName::leadDetail)
        return new LeadDetailScreen(container, page.param(QStringLiteral("id")));
    if (page.name == RouteName::tasks)
        return new TasksScreen(container);
    if (page.name == RouteName::stockDetail)
        return new StockDetailScreen(container, page.param(QStringLiteral("itemCode")));
    if (page.name == RouteName::orders)
        return new OrdersScreen(container, router);
    if (page.name == RouteName::orderDetail)
        return new OrderDetailScreen(container, router, page.param(QStringLiteral("name")));
    if (page.name == RouteName::workOrderDetail)
        return new WorkOrderDetailScreen(container, router, page.param(QStringLiteral("id")));
    // Two routes share this screen class. The list route passes no workstation, and the route
    // below passes the one named in its path; std::nullopt keeps "none chosen" distinct from an
    // empty name.
    if (page.name == RouteName::workstations)
        return new WorkstationsScreen(container, std::nullopt);
    if (page.name == RouteName::workstation)
        return new WorkstationsScreen(container, page.param(QStringLiteral("workstation")));
    if (page.name == RouteName::outbox)
        return new OutboxScreen(container);
    // A missing `capture` reaches the screen as an empty optional rather than an empty string, so
    // the screen can tell a plain opening from one that names a capture.
    if (page.name == RouteName::enquiryFlow)
        return new EnquiryRodoScreen(
            container, router, RouteArguments::optionalQuery(page, QStringLiteral("capture")));
    // The key is `sales_order` with an underscore, unlike the camel-case path parameter names
    // above. It is optional in the same way as `capture`.
    if (page.name == RouteName::bazisImport)
        return new BazisImportScreen(
            container, RouteArguments::optionalQuery(page, QStringLiteral("sales_order")));
    if (page.name == RouteName::team)
        return new TeamScreen(container);
    if (page.name == RouteName::warehouses)
        return new WarehousesScreen(container);
    if (page.name == RouteName::today)
        return new TodayScreen(container, router);
    if (page.name == RouteName::search)
        return new SearchScreen(container, router);
    if (page.name == RouteName::hardware)
        return new HardwareScreen(container);
    if (page.name == RouteName::materials)
        return new MaterialsScreen(container);
    // The catalogue reads no query: "/items?filter=deficit" opens it whole.
    if (page.name == RouteName::items)
        return new ItemsScreen(container);
    if (page.name == RouteName::companyDetails)
        return new CompanyDetailsScreen(container);
    if (page.name == RouteName::channelSettings)
        return new ChannelSettingsScreen(container);
    if (page.name == RouteName::deliveryCentre)
        return new DeliveryCentreScreen(container);
    if (page.name == RouteName::workInstructions)
        return new WorkInstructionsScreen(container);
    if (page.name == RouteName::integrationSettings)
        return new IntegrationSettingsScreen(container);
    // Reached only by its address: no menu entry leads here.
    if (page.name == RouteName::adminStats)
        return new AdminStatsScreen(container);
    // A name that no test above matches ends here, so the caller gets a page and not a null
    // pointer. A new route therefore needs its own branch before this line, or it shows the
    // not-found page, which is given the whole location.
    return new NotFoundPage(container, page.location);
}

// The values read are dropped, because the calls matter only for getting the providers going ahead
// of the screens. Any other route passes through without effect. A page added here should read the
// same provider its screen uses, or the early read gains that screen nothing.
void beginPageReads(Container &container, const MatchedPage &page)
{
    // The pages a start lands on: the assistant, and the home page opened by its address.
    if (page.name == RouteName::chat)
        container.read(assistantInfoProvider);
    else if (page.name == RouteName::dashboard)
        container.read(dashboardControllerProvider);
}

} // namespace tavrik
