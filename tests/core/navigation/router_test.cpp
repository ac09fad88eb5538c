/*
 * Exercises the router without widgets: which pages a location builds, what push, pop and branch
 * switching do to the stacks, and how the session redirects. The router holds one stack for each
 * branch of the shell and another of full-window pages above it, and the tests read both as lists
 * of route names. Each page has a key, and an equal key means the same page was kept, not rebuilt.
 * The fixture's redirect reads a status field, so a test changes that field and then navigates or
 * refreshes.
 */
#include "core/navigation/router.h"
#include "core/navigation/session_redirect.h"

#include <gtest/gtest.h>

using namespace tavrik;

namespace {

QStringList namesOf(const std::vector<RouterPage> &pages)
{
    QStringList names;
    for (const RouterPage &page : pages)
        names << page.page.name;
    return names;
}

class RouterTest : public ::testing::Test
{
protected:
    // Declared before the router, whose redirect reads it through this already when the first
    // location is resolved.
    SessionStatus status = SessionStatus::SignedIn;
    Router router{RouteTable::application(),
                  [this](const QString &path) { return sessionRedirect(status, path); }};

    QString here() const { return router.currentLocation().toString(); }
};

} // namespace

TEST_F(RouterTest, StartsOnTheRedirectedInitialLocation)
{
    // The fixture names no starting location; the redirect for a signed-in session leads to the
    // assistant.
    EXPECT_EQ(here(), QStringLiteral("/chat"));
    EXPECT_TRUE(router.hasShell());
    EXPECT_EQ(router.currentBranch(), 0);
}

TEST_F(RouterTest, GoingToANestedBranchLocationBuildsItsParents)
{
    router.go(QStringLiteral("/dashboard/production"));
    EXPECT_EQ(router.currentBranch(), 1);
    // Going straight to a nested location also builds the page beneath it, so pop has somewhere to
    // return. The route at /dashboard/production is named operations.
    EXPECT_EQ(namesOf(router.branchPages(1)),
              (QStringList{QStringLiteral("dashboard"), QStringLiteral("operations")}));
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(here(), QStringLiteral("/dashboard"));
    EXPECT_FALSE(router.pop()) << "a branch root is not popped";
}

TEST_F(RouterTest, GoingToAFullWindowPageLeavesNoShellBeneath)
{
    router.go(QStringLiteral("/orders/SO-1"));
    EXPECT_FALSE(router.hasShell());
    // The list page is built beneath the order, so one pop is possible. After it the list is the
    // last page, with no shell to uncover.
    EXPECT_EQ(namesOf(router.topPages()),
              (QStringList{QStringLiteral("orders"), QStringLiteral("orderDetail")}));
    EXPECT_TRUE(router.pop());
    EXPECT_FALSE(router.canPop());
}

TEST_F(RouterTest, PushingAFullWindowPageKeepsTheShellBeneath)
{
    router.go(QStringLiteral("/sales/deal/D-1"));
    router.push(QStringLiteral("/settings"));
    EXPECT_TRUE(router.hasShell());
    EXPECT_EQ(router.currentPage().page.name, QStringLiteral("settings"));
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(here(), QStringLiteral("/sales/deal/D-1"));
}

TEST_F(RouterTest, PushingABranchChildFromAFullWindowPageSwitchesToThatBranch)
{
    router.go(QStringLiteral("/tasks"));
    router.push(QStringLiteral("/search"));
    router.push(QStringLiteral("/sales/customer/C-9"));
    // The search page is removed, not left covering the branch. The sales branch had not been
    // opened yet, so its root is built beneath the customer.
    EXPECT_TRUE(router.topPages().empty());
    EXPECT_EQ(router.currentBranch(), 2);
    EXPECT_EQ(namesOf(router.branchPages(2)),
              (QStringList{QStringLiteral("sales"), QStringLiteral("customerDetail")}));
    EXPECT_EQ(router.currentPage().page.param(QStringLiteral("id")), QStringLiteral("C-9"));

    router.go(QStringLiteral("/orders"));
    // Now there is no shell at all beneath the orders; pushing a branch page has to create one.
    router.push(QStringLiteral("/dashboard/approvals"));
    EXPECT_TRUE(router.hasShell());
    EXPECT_EQ(namesOf(router.branchPages(1)),
              (QStringList{QStringLiteral("dashboard"), QStringLiteral("approvals")}));
}

TEST_F(RouterTest, APagePushedFromAnotherBranchLeadsBackThereUntilTheUserSwitches)
{
    router.go(QStringLiteral("/dashboard/notifications"));
    router.push(QStringLiteral("/sales/lead/L1"));
    EXPECT_EQ(router.currentBranch(), 2);
    ASSERT_TRUE(router.pop());
    EXPECT_EQ(here(), QStringLiteral("/dashboard/notifications"));
    // The pop takes the lead off the sales stack as well as switching back, so its root alone
    // remains.
    EXPECT_EQ(namesOf(router.branchPages(2)), QStringList{QStringLiteral("sales")});

    router.push(QStringLiteral("/sales/lead/L1"));
    // Leaving and returning by an explicit choice of branch forgets where the lead was pushed
    // from, so the same pop now stays within sales.
    router.goBranch(0);
    router.goBranch(2);
    ASSERT_TRUE(router.pop());
    EXPECT_EQ(here(), QStringLiteral("/sales")) << "the user chose the branch himself";
}

TEST_F(RouterTest, BranchesKeepTheirPagesWhenSwitching)
{
    router.go(QStringLiteral("/dashboard/approvals"));
    router.goBranch(2);
    EXPECT_EQ(here(), QStringLiteral("/sales"));
    router.goBranch(1);
    EXPECT_EQ(here(), QStringLiteral("/dashboard/approvals"));
    const int approvalsKey = router.currentPage().key;
    router.goBranch(2);
    router.goBranch(1);
    EXPECT_EQ(router.currentPage().key, approvalsKey) << "the same page, not a new one";
    // The second argument asks for the branch's root; without it the branch shows its last page,
    // as above.
    router.goBranch(1, true);
    EXPECT_EQ(here(), QStringLiteral("/dashboard"));
}

TEST_F(RouterTest, ExtraValuesAndQueriesReachTheLeafPage)
{
    // Set before going, as the redirect is asked with the status of that moment.
    status = SessionStatus::SignedOut;
    router.go(QStringLiteral("/claim?server=https%3A%2F%2Fa.kz"), QStringLiteral("https://b.kz"));
    const MatchedPage &page = router.currentPage().page;
    EXPECT_EQ(page.name, QStringLiteral("claim"));
    EXPECT_EQ(page.location.extra.toString(), QStringLiteral("https://b.kz"));
    // The query value arrives decoded: %3A becomes a colon and %2F a slash. The extra value
    // travels beside the location and is not part of its text.
    EXPECT_EQ(page.location.queryValue(QStringLiteral("server")), QStringLiteral("https://a.kz"));
}

TEST_F(RouterTest, ANotFoundLocationShowsTheNotFoundPage)
{
    router.go(QStringLiteral("/no/such/page"));
    EXPECT_EQ(router.currentPage().page.name, RouteName::notFound);
    EXPECT_FALSE(router.hasShell());
}

TEST_F(RouterTest, RefreshFollowsTheSessionThroughLoadingSignOutAndSignIn)
{
    router.go(QStringLiteral("/sales/deal/D-1"));
    status = SessionStatus::Loading;
    // Changing the status does nothing by itself; the router applies the redirect again only when
    // told to refresh.
    router.refresh();
    EXPECT_EQ(here(), QStringLiteral("/"));
    EXPECT_FALSE(router.hasShell());

    status = SessionStatus::SignedOut;
    router.refresh();
    EXPECT_EQ(here(), QStringLiteral("/login"));

    router.push(QStringLiteral("/register"));
    status = SessionStatus::SignedIn;
    router.refresh();
    EXPECT_EQ(here(), QStringLiteral("/chat"));
    // The deal opened before the loading phase is not brought back: the old shell went with its
    // stacks, and in the new one the sales branch is still unopened.
    EXPECT_EQ(namesOf(router.branchPages(2)), QStringList{}) << "a new shell starts afresh";
}

TEST_F(RouterTest, RefreshLeavesAnAllowedPageAlone)
{
    router.go(QStringLiteral("/dashboard/approvals"));
    int changes = 0;
    // Connected after the first navigation, so only a signal from the refresh would be counted.
    QObject::connect(&router, &Router::changed, [&] { ++changes; });
    router.refresh();
    EXPECT_EQ(changes, 0);
}

TEST_F(RouterTest, ChoosingTheShownBranchAgainKeepsItsRootPage)
{
    router.go(QStringLiteral("/dashboard/approvals"));
    // The root was built beneath approvals, so its key can be taken before it has ever been on
    // top.
    const int rootKey = router.branchPages(1).front().key;
    router.goBranch(1, true);
    EXPECT_EQ(here(), QStringLiteral("/dashboard"));
    EXPECT_EQ(router.currentPage().key, rootKey) << "the root page is kept, not built again";
    router.goBranch(1, true);
    EXPECT_EQ(router.currentPage().key, rootKey);

    router.go(QStringLiteral("/sales?tab=quotes"));
    const int quotesKey = router.currentPage().key;
    // The root on view carries a query and so is not the branch's starting location. Returning to
    // the start therefore needs a new page with a new key.
    router.goBranch(2, true);
    EXPECT_EQ(here(), QStringLiteral("/sales")) << "a root on another tab gives way to the start";
    EXPECT_NE(router.currentPage().key, quotesKey);
}

TEST_F(RouterTest, GoingToTheSameBranchRootKeepsItAndAnotherQueryMakesItAnew)
{
    router.go(QStringLiteral("/sales"));
    const int hubKey = router.currentPage().key;
    router.push(QStringLiteral("/sales/lead/L1"));
    router.go(QStringLiteral("/sales"));
    // Going to the root cuts the stack from two pages to one, while the page that stays keeps its
    // key.
    EXPECT_EQ(router.branchPages(2).size(), 1u) << "the page on top is gone";
    EXPECT_EQ(router.currentPage().key, hubKey) << "the hub is kept";

    router.go(QStringLiteral("/sales/deal/D1"));
    // Only the root has to match for it to be kept; the deal is then placed on top of it.
    EXPECT_EQ(router.branchPages(2).front().key, hubKey) << "the same hub beneath the deal";

    router.go(QStringLiteral("/sales?tab=quotes"));
    const int quotesKey = router.currentPage().key;
    EXPECT_NE(quotesKey, hubKey) << "another tab opens the hub anew";
    // The query is part of what makes two roots equal, so repeating the very same location keeps
    // the page.
    router.go(QStringLiteral("/sales?tab=quotes"));
    EXPECT_EQ(router.currentPage().key, quotesKey);
}

namespace {

struct PushCase
{
    const char *before;   // where the router stands
    const char *pushed;   // the location pushed
    QStringList sales;    // the sales branch's stack afterwards, as locations
    const char *afterPop; // the location after one pop ("" when nothing can be popped)
};

// Names a case by its two moves, which is enough to find it in the list when it fails.
void PrintTo(const PushCase &c, std::ostream *os)
{
    *os << "on " << c.before << ", push " << c.pushed;
}

class RouterPush : public RouterTest, public ::testing::WithParamInterface<PushCase>
{
};

} // namespace

TEST_P(RouterPush, ABranchLocationKeepsItsQuery)
{
    const PushCase &c = GetParam();
    router.go(QString::fromUtf8(c.before));
    router.push(QString::fromUtf8(c.pushed));
    EXPECT_EQ(router.currentBranch(), 2);
    // The location must come back with its query: a push that reduced it to the path would open
    // the right hub on the wrong tab.
    EXPECT_EQ(here(), QString::fromUtf8(c.pushed));
    EXPECT_EQ(router.currentPage().page.location.queryValue(QStringLiteral("tab")),
              QStringLiteral("quotes"));
    // Locations are collected here instead of route names, since two hub pages on different tabs
    // share one name.
    QStringList sales;
    for (const RouterPage &page : router.branchPages(2))
        sales << page.page.location.toString();
    EXPECT_EQ(sales, c.sales);
    // The pop runs first, so here() gives the page that was uncovered. When nothing could be
    // popped, the location is not asked for.
    EXPECT_EQ(router.pop() ? here() : QString(), QString::fromUtf8(c.afterPop));
}

// From tasks or orders the hub is the only page, so nothing can be popped. From a deal the stack
// grows from two pages to three, and the pop leads back to the deal, not to the plain hub.
INSTANTIATE_TEST_SUITE_P(
    Tabs, RouterPush,
    ::testing::Values(
        // The sales branch not yet opened: the pushed location is its root.
        PushCase{"/tasks", "/sales?tab=quotes", {"/sales?tab=quotes"}, ""},
        PushCase{"/orders", "/sales?tab=quotes", {"/sales?tab=quotes"}, ""},
        // The branch exists: the hub on that tab goes on top of what it shows.
        PushCase{"/sales", "/sales?tab=quotes", {"/sales", "/sales?tab=quotes"}, "/sales"},
        PushCase{"/sales/deal/D-1",
                 "/sales?tab=quotes",
                 {"/sales", "/sales/deal/D-1", "/sales?tab=quotes"},
                 "/sales/deal/D-1"}));
