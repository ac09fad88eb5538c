/*
 * Checks, without building a widget, the route given for a role, the paths and tags built from
 * identifiers, and the pages a location resolves to in the application's route table. The role and
 * matching checks are table-driven: a struct row feeds one parameterised test, so a new case is
 * one more row. Building and matching are also run against each other: a built path is parsed,
 * matched, and must yield the identifier it was made from.
 */
#include "core/navigation/route_match.h"
#include "core/navigation/routes.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

struct RoleCase
{
    // Both strings are read back as UTF-8, since some routes hold Cyrillic.
    const char *role;
    const char *route;
};

class RouteForRole : public ::testing::TestWithParam<RoleCase>
{
};

} // namespace

TEST_P(RouteForRole, GivesTheRolesStartRoute)
{
    EXPECT_EQ(Routes::routeForRole(QString::fromUtf8(GetParam().role)),
              QString::fromUtf8(GetParam().route));
}

// Case does not matter ("measurer" goes where "MEASURER" does), but spaces are not trimmed: "
// MEASURER" gets "/dashboard", as the empty role does.
INSTANTIATE_TEST_SUITE_P(
    Table, RouteForRole,
    ::testing::Values(RoleCase{"CUTTING_OPERATOR", "/workstations/Раскрой"},
                      RoleCase{"EDGEBANDING_OPERATOR", "/workstations/Кромкооблицовка"},
                      RoleCase{"CNC_OPERATOR", "/workstations/ЧПУ"},
                      RoleCase{"ASSEMBLER", "/workstations/Сборка"}, RoleCase{"MEASURER", "/tasks"},
                      RoleCase{"measurer", "/tasks"},
                      RoleCase{"DESIGNER_TECHNOLOGIST", "/bazis-import"},
                      RoleCase{"PRODUCTION_MANAGER", "/orders"},
                      RoleCase{"DRIVER", "/settings/deliveries"}, RoleCase{"ACCOUNTANT", "/today"},
                      RoleCase{"OWNER", "/dashboard"}, RoleCase{"", "/dashboard"},
                      RoleCase{" MEASURER", "/dashboard"}));

TEST(Routes, BuildDetailPathsAndHeroTags)
{
    EXPECT_EQ(Routes::lead(QStringLiteral("CRM-LEAD-1")), QStringLiteral("/sales/lead/CRM-LEAD-1"));
    EXPECT_EQ(Routes::deal(QStringLiteral("D1")), QStringLiteral("/sales/deal/D1"));
    // Cyrillic and spaces stay readable in a built path; they are not percent-encoded.
    EXPECT_EQ(Routes::customer(QStringLiteral("ТОО Бота")),
              QStringLiteral("/sales/customer/ТОО Бота"));
    EXPECT_EQ(Routes::order(QStringLiteral("SO 1")), QStringLiteral("/orders/SO 1"));
    EXPECT_EQ(Routes::workOrder(QStringLiteral("WO-7")), QStringLiteral("/production/WO-7"));
    EXPECT_EQ(Routes::stockItem(QStringLiteral("ЛДСП 16")), QStringLiteral("/warehouse/ЛДСП 16"));
    EXPECT_EQ(Routes::heroTag(QStringLiteral("CRM-LEAD-1")), QStringLiteral("title:CRM-LEAD-1"));
}

TEST(Routes, AnIdentifierWithReservedCharactersRoundTripsThroughTheRouteTable)
{
    // Unescaped, "/" would split the segment, "?" and "#" would end the path, and "%41" could come
    // back as "A". "50%" ends in a percent sign with no hex digits after it.
    for (const QString &name : {QStringLiteral("SO/2024#1?x%41"), QStringLiteral("50%"),
                                QStringLiteral("Кромка 2/0,4"), QStringLiteral("a+b&c=d")}) {
        const auto match =
            RouteMatch::find(RouteTable::application(), Location::parse(Routes::order(name)));
        // A failure here ends the whole test, so the names after it are not tried.
        ASSERT_TRUE(match.has_value()) << name.toStdString();
        EXPECT_EQ(match->leaf().name, RouteName::orderDetail);
        EXPECT_EQ(match->leaf().param(QStringLiteral("name")), name);
    }
    const auto stock = RouteMatch::find(RouteTable::application(),
                                        Location::parse(Routes::stockItem(QStringLiteral("A/B"))));
    ASSERT_TRUE(stock.has_value());
    EXPECT_EQ(stock->leaf().param(QStringLiteral("itemCode")), QStringLiteral("A/B"));
}

namespace {

// A null leaf means that no page may match; branch and depth are then not read. A branch of -1
// marks a page outside the shell's branches.
struct MatchCase
{
    const char *location;
    const char *leaf;
    int branch;
    int depth;
};

class RouteMatching : public ::testing::TestWithParam<MatchCase>
{
};

} // namespace

TEST_P(RouteMatching, FindsTheScreenAndItsParents)
{
    const auto match = RouteMatch::find(RouteTable::application(),
                                        Location::parse(QString::fromUtf8(GetParam().location)));
    // Returns before the checks below, which dereference the match.
    if (!GetParam().leaf) {
        EXPECT_FALSE(match.has_value());
        return;
    }
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->leaf().name, QString::fromUtf8(GetParam().leaf));
    EXPECT_EQ(match->branch, GetParam().branch);
    EXPECT_EQ(int(match->pages.size()), GetParam().depth);
}

// Depth counts matched pages, not path segments: "/orders/SO-1" gives 2, its parent and itself,
// while "/settings/warehouses" gives 1. A query does not affect the match, and "/sales/deal"
// without an identifier matches nothing instead of falling back to "/sales".
INSTANTIATE_TEST_SUITE_P(Table, RouteMatching,
                         ::testing::Values(MatchCase{"/", "splash", -1, 1},
                                           MatchCase{"/join/abc", "joinInvite", -1, 1},
                                           MatchCase{"/orders/SO-1", "orderDetail", -1, 2},
                                           MatchCase{"/workstations", "workstations", -1, 1},
                                           MatchCase{"/workstations/Сборка", "workstation", -1, 2},
                                           MatchCase{"/settings/warehouses", "warehouses", -1, 1},
                                           MatchCase{"/dashboard/production", "operations", 1, 2},
                                           MatchCase{"/sales/deal/D-1", "dealDetail", 2, 2},
                                           MatchCase{"/sales?tab=quotes", "sales", 2, 1},
                                           MatchCase{"/profile", "profile", 4, 1},
                                           MatchCase{"/orders?filter=overdue", "orders", -1, 1},
                                           MatchCase{"/nowhere", nullptr, 0, 0},
                                           MatchCase{"/sales/deal", nullptr, 0, 0}));
