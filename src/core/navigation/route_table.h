#pragma once

#include <QString>

#include <vector>

namespace tavrik {

// One route: a path pattern (":name" segments are parameters) and the name of the screen it
// shows. Child patterns are relative to their parent.
struct RouteDefinition
{
    QString name;
    QString pattern;
    std::vector<RouteDefinition> children = {};
};

// The routes of the application, in matching order: full-window pages, then the shell's five
// branches (each a root page with children), which are shown inside the shell.
struct RouteTable
{
    std::vector<RouteDefinition> topLevel;
    std::vector<RouteDefinition> branches;

    static const RouteTable &application();
};

// Screen names of the application's routes.
namespace RouteName {
inline const QString splash = QStringLiteral("splash");
inline const QString login = QStringLiteral("login");
inline const QString registration = QStringLiteral("register");
inline const QString joinInvite = QStringLiteral("joinInvite");
inline const QString claim = QStringLiteral("claim");
inline const QString companyDetails = QStringLiteral("companyDetails");
inline const QString aiSettings = QStringLiteral("aiSettings");
inline const QString channelSettings = QStringLiteral("channelSettings");
inline const QString deliveryCentre = QStringLiteral("deliveryCentre");
inline const QString workInstructions = QStringLiteral("workInstructions");
inline const QString memory = QStringLiteral("memory");
inline const QString orders = QStringLiteral("orders");
inline const QString orderDetail = QStringLiteral("orderDetail");
inline const QString workOrderDetail = QStringLiteral("workOrderDetail");
inline const QString stockDetail = QStringLiteral("stockDetail");
inline const QString workstations = QStringLiteral("workstations");
inline const QString workstation = QStringLiteral("workstation");
inline const QString today = QStringLiteral("today");
inline const QString adminStats = QStringLiteral("adminStats");
inline const QString team = QStringLiteral("team");
inline const QString items = QStringLiteral("items");
inline const QString materials = QStringLiteral("materials");
inline const QString hardware = QStringLiteral("hardware");
inline const QString warehouses = QStringLiteral("warehouses");
inline const QString integrationSettings = QStringLiteral("integrationSettings");
inline const QString bazisImport = QStringLiteral("bazisImport");
inline const QString enquiryFlow = QStringLiteral("enquiryFlow");
inline const QString outbox = QStringLiteral("outbox");
inline const QString search = QStringLiteral("search");
inline const QString settings = QStringLiteral("settings");
inline const QString chat = QStringLiteral("chat");
inline const QString dashboard = QStringLiteral("dashboard");
inline const QString approvals = QStringLiteral("approvals");
inline const QString notifications = QStringLiteral("notifications");
inline const QString operations = QStringLiteral("operations");
inline const QString sales = QStringLiteral("sales");
inline const QString dealDetail = QStringLiteral("dealDetail");
inline const QString leadDetail = QStringLiteral("leadDetail");
inline const QString customerDetail = QStringLiteral("customerDetail");
inline const QString tasks = QStringLiteral("tasks");
inline const QString profile = QStringLiteral("profile");
inline const QString notFound = QStringLiteral("notFound");
} // namespace RouteName

} // namespace tavrik
