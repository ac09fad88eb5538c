/*
 * Defines the application's route tree as one static table, with full-window routes first and the
 * shell's branches second.
 */
#include "core/navigation/route_table.h"

namespace tavrik {

// RouteMatch::find() takes the first match in table order, so a parameter route placed before a
// literal one of the same shape would hide it.
const RouteTable &RouteTable::application()
{
    using namespace RouteName;
    // Child patterns are relative to their parent, and nesting decides which pages are stacked:
    // "/orders/SO-1" gives the orders page and the detail over it, while "/settings/company" is a
    // route of its own and gives a single page. A partial path such as "/sales/deal" matches
    // nothing, since "deal/:id" needs both segments. The branches must keep the order of
    // appDestinations(): chat is 0, profile is 4.
    static const RouteTable table{
        {
            {splash, QStringLiteral("/")},
            {login, QStringLiteral("/login")},
            {registration, QStringLiteral("/register")},
            {joinInvite, QStringLiteral("/join/:token")},
            {claim, QStringLiteral("/claim")},
            {companyDetails, QStringLiteral("/settings/company")},
            {aiSettings, QStringLiteral("/settings/ai")},
            {channelSettings, QStringLiteral("/settings/channels")},
            {deliveryCentre, QStringLiteral("/settings/deliveries")},
            {workInstructions, QStringLiteral("/settings/instructions")},
            {memory, QStringLiteral("/settings/memory")},
            {orders, QStringLiteral("/orders"), {{orderDetail, QStringLiteral(":name")}}},
            {workOrderDetail, QStringLiteral("/production/:id")},
            {stockDetail, QStringLiteral("/warehouse/:itemCode")},
            {workstations,
             QStringLiteral("/workstations"),
             {{workstation, QStringLiteral(":workstation")}}},
            {today, QStringLiteral("/today")},
            {adminStats, QStringLiteral("/admin-stats")},
            {team, QStringLiteral("/team")},
            {items, QStringLiteral("/items")},
            {materials, QStringLiteral("/materials")},
            {hardware, QStringLiteral("/hardware")},
            {warehouses, QStringLiteral("/settings/warehouses")},
            {integrationSettings, QStringLiteral("/settings/integrations")},
            {bazisImport, QStringLiteral("/bazis-import")},
            {enquiryFlow, QStringLiteral("/enquiry-flow")},
            {outbox, QStringLiteral("/outbox")},
            {search, QStringLiteral("/search")},
            {settings, QStringLiteral("/settings")},
        },
        {
            {chat, QStringLiteral("/chat")},
            {dashboard,
             QStringLiteral("/dashboard"),
             {{approvals, QStringLiteral("approvals")},
              {notifications, QStringLiteral("notifications")},
              {operations, QStringLiteral("production")}}},
            {sales,
             QStringLiteral("/sales"),
             {{dealDetail, QStringLiteral("deal/:id")},
              {leadDetail, QStringLiteral("lead/:id")},
              {customerDetail, QStringLiteral("customer/:id")}}},
            {tasks, QStringLiteral("/tasks")},
            {profile, QStringLiteral("/profile")},
        },
    };
    return table;
}

} // namespace tavrik
