#include "core/navigation/destinations.h"

#include "core/navigation/routes.h"

namespace tavrik {

const std::vector<AppDestination> &appDestinations()
{
    static const std::vector<AppDestination> destinations{
        {QStringLiteral("/chat"), 0xE8AF, &AppLocalizations::navAssistant},
        {QStringLiteral("/dashboard"), 0xE871, &AppLocalizations::navHome},
        {QStringLiteral("/sales"), 0xEBCB, &AppLocalizations::navSales},
        {QStringLiteral("/tasks"), 0xE6B1, &AppLocalizations::navTasks},
        {QStringLiteral("/profile"), 0xF20B, &AppLocalizations::navProfile},
    };
    return destinations;
}

int branchIndexOf(const QString &path)
{
    const auto &destinations = appDestinations();
    for (size_t i = 0; i < destinations.size(); ++i) {
        if (destinations[i].path == path)
            return int(i);
    }
    return -1;
}

const SidebarEntries &sidebarEntries()
{
    using Kind = SidebarEntry::Kind;
    using L = AppLocalizations;
    static const SidebarEntries entries{
        {
            {Kind::Branch, 0xE8AF, &L::navAssistant, QStringLiteral("/chat")},
            {Kind::Action, 0xE145, &L::navNewChat, {}},
        },
        {
            {Kind::Branch, 0xE871, &L::navHome, QStringLiteral("/dashboard")},
            {Kind::Branch, 0xEBCB, &L::navSales, QStringLiteral("/sales")},
            {Kind::Page, 0xEACD, &L::navEnquiryRodo, Routes::enquiryFlow},
            {Kind::Branch, 0xE6B1, &L::navTasks, QStringLiteral("/tasks")},
            {Kind::Link, 0xF049, &L::navProduction, QStringLiteral("/dashboard/production")},
            {Kind::Branch, 0xF20B, &L::navProfile, QStringLiteral("/profile")},
            {Kind::Page, 0xE1A1, &L::navItems, QStringLiteral("/items")},
            {Kind::Page, 0xE72C, &L::navMaterials, QStringLiteral("/materials")},
            {Kind::Page, 0xEA59, &L::navHardware, QStringLiteral("/hardware")},
            {Kind::Page, 0xF233, &L::navTeam, QStringLiteral("/team")},
        },
        {
            {Kind::Page, 0xE8B8, &L::navSettings, QStringLiteral("/settings")},
        },
    };
    return entries;
}

} // namespace tavrik
