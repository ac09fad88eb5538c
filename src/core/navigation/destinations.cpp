/*
 * Holds the two fixed tables behind the navigation: the shell's branches and the sidebar's
 * entries. A branch is known elsewhere by its position in the first table, which branchIndexOf()
 * finds from a path. The sidebar's Branch entries therefore have to repeat those paths exactly.
 */
#include "core/navigation/destinations.h"

#include "core/design/theme/glyphs.h"
#include "core/navigation/routes.h"

namespace tavrik {

// The order must match the branches of RouteTable::application(), because the sidebar passes the
// position found here to Router::goBranch().
const std::vector<AppDestination> &appDestinations()
{
    static const std::vector<AppDestination> destinations{
        {QStringLiteral("/chat"), glyph::questionAnswer, &AppLocalizations::navAssistant},
        {QStringLiteral("/dashboard"), glyph::dashboard, &AppLocalizations::navHome},
        {QStringLiteral("/sales"), glyph::handshake, &AppLocalizations::navSales},
        {QStringLiteral("/tasks"), glyph::checklist, &AppLocalizations::navTasks},
        {QStringLiteral("/profile"), glyph::accountCircle, &AppLocalizations::navProfile},
    };
    return destinations;
}

// Compares whole paths: "/sales" gives 2, while "/dashboard/production" gives -1 although it lies
// under a branch.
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
    // Built on the first call and kept until the program ends, so callers may hold the address of
    // an entry, as the sidebar does. Labels are pointers to members of AppLocalizations, resolved
    // at each call, so the table itself does not depend on the language.
    static const SidebarEntries entries{
        {
            {Kind::Branch, glyph::questionAnswer, &L::navAssistant, QStringLiteral("/chat")},
            {Kind::Action, glyph::add, &L::navNewChat, {}},
        },
        {
            {Kind::Branch, glyph::dashboard, &L::navHome, QStringLiteral("/dashboard")},
            {Kind::Branch, glyph::handshake, &L::navSales, QStringLiteral("/sales")},
            {Kind::Page, glyph::route, &L::navEnquiryRodo, Routes::enquiryFlow},
            {Kind::Branch, glyph::checklist, &L::navTasks, QStringLiteral("/tasks")},
            {Kind::Link, glyph::precisionManufacturing, &L::navProduction,
             QStringLiteral("/dashboard/production")},
            {Kind::Branch, glyph::accountCircle, &L::navProfile, QStringLiteral("/profile")},
            {Kind::Page, glyph::inventory2, &L::navItems, QStringLiteral("/items")},
            {Kind::Page, glyph::categoryLegacy, &L::navMaterials, QStringLiteral("/materials")},
            {Kind::Page, glyph::hardware, &L::navHardware, QStringLiteral("/hardware")},
            {Kind::Page, glyph::groups, &L::navTeam, QStringLiteral("/team")},
        },
        {
            {Kind::Page, glyph::settings, &L::navSettings, QStringLiteral("/settings")},
        },
    };
    return entries;
}

} // namespace tavrik
