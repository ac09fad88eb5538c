#include "app/page_factory.h"

#include "app/route_arguments.h"
#include "core/navigation/not_found_page.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "features/ai_settings/presentation/ai_settings_screen.h"
#include "features/assistant/presentation/chat_screen.h"
#include "features/auth/presentation/claim_screen.h"
#include "features/auth/presentation/join_invite_screen.h"
#include "features/auth/presentation/login_screen.h"
#include "features/auth/presentation/register_screen.h"
#include "features/auth/presentation/splash_screen.h"
#include "features/bazis/presentation/bazis_import_screen.h"
#include "features/dashboard/presentation/dashboard_screen.h"
#include "features/enquiry_rodo/presentation/enquiry_rodo_screen.h"
#include "features/leads/presentation/lead_detail_screen.h"
#include "features/notifications/presentation/notifications_screen.h"
#include "features/orders/presentation/order_detail_screen.h"
#include "features/orders/presentation/orders_screen.h"
#include "features/outbox/presentation/outbox_screen.h"
#include "features/profile/presentation/profile_screen.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/team/presentation/team_screen.h"
#include "features/warehouse/presentation/stock_detail_view.h"

namespace tavrik {

QWidget *createPage(Container &container, Router &router, const MatchedPage &page)
{
    if (page.name == RouteName::splash)
        return new SplashScreen;
    if (page.name == RouteName::login)
        return new LoginScreen(container, router);
    if (page.name == RouteName::registration)
        return new RegisterScreen(container, router);
    if (page.name == RouteName::joinInvite)
        return new JoinInviteScreen(container, router, page.param(QStringLiteral("token")));
    if (page.name == RouteName::claim)
        return new ClaimScreen(container, router, RouteArguments::claimServer(page));
    if (page.name == RouteName::chat)
        return new ChatScreen(container);
    if (page.name == RouteName::settings)
        return new SettingsScreen(container, router);
    if (page.name == RouteName::aiSettings)
        return new AiSettingsScreen(container);
    if (page.name == RouteName::profile)
        return new ProfileScreen(container, router);
    if (page.name == RouteName::dashboard)
        return new DashboardScreen(container, router);
    if (page.name == RouteName::notifications)
        return new NotificationsScreen(container, router);
    if (page.name == RouteName::leadDetail)
        return new LeadDetailScreen(container, page.param(QStringLiteral("id")));
    if (page.name == RouteName::stockDetail)
        return new StockDetailScreen(container, page.param(QStringLiteral("itemCode")));
    if (page.name == RouteName::orders)
        return new OrdersScreen(container, router);
    if (page.name == RouteName::orderDetail)
        return new OrderDetailScreen(container, router, page.param(QStringLiteral("name")));
    if (page.name == RouteName::outbox)
        return new OutboxScreen(container);
    if (page.name == RouteName::enquiryFlow)
        return new EnquiryRodoScreen(
            container, router, RouteArguments::optionalQuery(page, QStringLiteral("capture")));
    if (page.name == RouteName::bazisImport)
        return new BazisImportScreen(
            container, RouteArguments::optionalQuery(page, QStringLiteral("sales_order")));
    if (page.name == RouteName::team)
        return new TeamScreen(container);
    return new NotFoundPage(container, page.location);
}

} // namespace tavrik
