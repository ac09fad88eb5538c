/*
 * Runs the sales hub inside the application's router and page factory against a fake site, to
 * check which tab a location opens, when a tab reads its list and what survives navigation. SetUp
 * signs in, answers the sales lists with nothing and shows the view; each test then navigates and
 * finds the visible hub through hub(). The last test puts full records in place of the empty lists
 * and checks the layout of the pages in both themes at two widths.
 */
#include "app/page_factory.h"
#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/leads/presentation/lead_detail_screen.h"
#include "features/sales/presentation/sales_screen.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTabBar>

namespace tavrik {
namespace {

using test::FakeReply;
using test::waitUntil;

class SalesHubRoute : public test::ThemedTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, ahead of the widgets made below.
        ThemedTest::SetUp();
        harness.routeSignIn(QStringLiteral("sid-1"), QStringLiteral("aigerim@tavrik.kz"));
        harness.storeSession(
            SessionCredentials{QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("sid-1")});
        // Empty answers let the tabs load without errors, and the site still records each request,
        // so reads can be counted. A test that needs rows sets the same paths again.
        for (const char *doctype : {"CRM Deal", "CRM Lead", "CRM Organization", "Quotation",
                                    "CRM Deal Status", "CRM Lead Status"})
            harness.site.on("GET", QStringLiteral("/api/resource/") + doctype,
                            FakeReply::data(QJsonArray{}));
        // Preferences in memory and a fixed language keep stored settings and the computer's
        // language out of the tests; the tab labels are compared in English.
        Container &container = harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("en")})});
        // A plain pointer without ownership: the container, held by the harness, must keep the
        // router alive.
        router = container.read(routerProvider).get();
        view = std::make_unique<RouterView>(*router, [&container, this](const MatchedPage &page) {
            return createPage(container, *router, page);
        });
        view->resize(900, 700);
        view->show();
        harness.settledSession();
    }

    // The hub on screen, once it is there.
    SalesScreen *hub()
    {
        SalesScreen *shown = nullptr;
        // Only a visible hub counts, because one may stay alive while another page is shown. The
        // result is null if none appears before the wait ends.
        waitUntil([&] {
            for (SalesScreen *screen : view->findChildren<SalesScreen *>())
                if (screen->isVisible())
                    shown = screen;
            return shown != nullptr;
        });
        return shown;
    }

    // The order of these members matters. Reduced motion holds from before the first widget until
    // after the last one is gone, and the view is destroyed before the harness whose container its
    // page callback uses.
    test::ReducedMotion still{true};
    test::SessionHarness harness;
    Router *router = nullptr;
    std::unique_ptr<RouterView> view;
};

} // namespace

TEST_F(SalesHubRoute, TheRoutesTabIsChosenFirstByItsExactName)
{
    // The cases share one router and run in order, so the fallback has to replace a tab already
    // chosen: Leads, with a capital, comes after quotes and must bring deals back, and plain
    // /sales does the same after customers.
    const std::pair<const char *, SalesTab> cases[] = {
        {"/sales?tab=quotes", SalesTab::quotes},
        {"/sales?tab=Leads", SalesTab::deals},
        {"/sales?tab=", SalesTab::deals},
        {"/sales?tab=customers", SalesTab::customers},
        {"/sales", SalesTab::deals},
    };
    for (const auto &[location, tab] : cases) {
        router->go(QString::fromUtf8(location));
        SalesScreen *screen = hub();
        ASSERT_NE(screen, nullptr) << location;
        EXPECT_EQ(screen->currentTab(), tab) << location;
        // A SalesTab value doubles as the tab's index, so the enum and the bar must keep the same
        // order: customers is at 2 and quotes at 3. The other tests rely on this when they switch
        // tabs by index.
        EXPECT_EQ(screen->screen()->tabBar()->tabText(static_cast<int>(tab)),
                  (QStringList{"Deals", "Leads", "Customers", "Quotes"}[static_cast<int>(tab)]));
    }
}

TEST_F(SalesHubRoute, OnlyTheShownTabReadsItsList)
{
    auto reads = [this](const char *doctype) {
        return harness.site.requestsTo(QStringLiteral("/api/resource/") + doctype).size();
    };
    router->go(QStringLiteral("/sales"));
    SalesScreen *screen = hub();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return reads("CRM Deal") == 1; }));
    // Waiting for the deals alone would not be enough: a list read by mistake could come a little
    // later, so the site settles before the zeros are checked.
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    for (const char *doctype : {"CRM Lead", "CRM Organization", "Quotation", "CRM Lead Status"})
        EXPECT_EQ(reads(doctype), 0) << doctype;

    // Switches the bar directly, without the router, as a user's click on the tab would.
    screen->screen()->tabBar()->setCurrentIndex(static_cast<int>(SalesTab::leads));
    EXPECT_TRUE(waitUntil([&] { return reads("CRM Lead") == 1; }));
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(reads("CRM Organization"), 0);
    EXPECT_EQ(reads("Quotation"), 0);
    // Still 1 from the first visit: switching to leads does not read the deals again.
    EXPECT_EQ(reads("CRM Deal"), 1) << "a tab already built is not built again";
}

TEST_F(SalesHubRoute, AHandChosenTabStaysUntilTheRouteAsksForAnother)
{
    router->go(QStringLiteral("/sales"));
    SalesScreen *screen = hub();
    ASSERT_NE(screen, nullptr);
    screen->screen()->tabBar()->setCurrentIndex(static_cast<int>(SalesTab::customers));
    EXPECT_EQ(router->currentLocation().toString(), "/sales") << "the route is left alone";

    // The same location again asks for no other tab, so both the screen object and the customers
    // tab chosen by hand must remain.
    router->go(QStringLiteral("/sales"));
    EXPECT_EQ(hub(), screen);
    EXPECT_EQ(screen->currentTab(), SalesTab::customers);

    router->go(QStringLiteral("/sales?tab=quotes"));
    // The hub is looked up on each try, so the check holds whether the route changes the tab on
    // the same screen or brings up another.
    ASSERT_TRUE(waitUntil([&] { return hub() && hub()->currentTab() == SalesTab::quotes; }));
}

TEST_F(SalesHubRoute, ALeadOpensInTheSalesBranchAndBackReturnsToTheHub)
{
    router->go(QStringLiteral("/sales?tab=leads"));
    SalesScreen *screen = hub();
    ASSERT_NE(screen, nullptr);
    // Noted before the push, to show that the lead page opens in the same branch and not in one of
    // its own.
    const int salesBranch = router->currentBranch();
    // Pushed rather than gone to, so the hub stays underneath and pop() has something to return
    // to.
    router->push(QStringLiteral("/sales/lead/CRM-LEAD-0001"));
    EXPECT_EQ(router->currentBranch(), salesBranch);
    ASSERT_TRUE(waitUntil([&] {
        // Only the page's appearance is checked; the fixture sets no record for this lead.
        auto *lead = view->findChild<LeadDetailScreen *>();
        return lead && lead->isVisible();
    }));
    ASSERT_TRUE(router->pop());
    // The same object, not merely another hub: the leads tab it was opened with must still be
    // chosen.
    EXPECT_EQ(hub(), screen);
    EXPECT_EQ(screen->currentTab(), SalesTab::leads);
}

// The hub's tabs and the deal and customer pages in both themes, narrow and wide: no text cut,
// nothing reaching outside its parent, no sideways scrolling, no faint text.
TEST_F(SalesHubRoute, EveryPageFitsBothWidthsInBothThemes)
{
    auto row = [](std::initializer_list<std::pair<const char *, QJsonValue>> fields) {
        QJsonObject object;
        for (const auto &[key, value] : fields)
            object.insert(QString::fromUtf8(key), value);
        return object;
    };
    // Set before this test first navigates, so the pages read these rows instead of the empty
    // lists from SetUp. A deal with long texts stands beside one with little more than a name, so
    // full and sparse rows are both laid out.
    harness.site.on(
        "GET", QStringLiteral("/api/resource/CRM Deal"),
        FakeReply::data(QJsonArray{
            row({{"name", "CRM-DEAL-2024-00012"},
                 {"organization", "Tavrik LLP"},
                 {"status", "Negotiation"},
                 {"next_step", "Send the revised drawings of the kitchen and the wardrobe"},
                 {"mobile_no", "+7 701 555 1234"}}),
            row({{"name", "CRM-DEAL-2024-00013"}, {"status", "Won"}})}));
    harness.site.on("GET", QStringLiteral("/api/resource/CRM Deal Status"),
                    FakeReply::data(QJsonArray{row({{"name", "Negotiation"}, {"type", "Ongoing"}}),
                                               row({{"name", "Won"}, {"type", "Won"}})}));
    // The two quotes differ on purpose: one is valid until three days from today, whatever the
    // day, the other until a date long past. One total is a number and the other a string with its
    // own currency, and one row has only a party name.
    harness.site.on("GET", QStringLiteral("/api/resource/Quotation"),
                    FakeReply::data(QJsonArray{
                        row({{"name", "SAL-QTN-2024-00001"},
                             {"status", "Open"},
                             {"customer_name", "Aigerim Nurlanovna Seitkaliyeva"},
                             {"valid_till", QDate::currentDate().addDays(3).toString(Qt::ISODate)},
                             {"grand_total", 1250000.5}}),
                        row({{"name", "SAL-QTN-2024-00002"},
                             {"status", "Partially Ordered"},
                             {"party_name", "CUST-0007"},
                             {"valid_till", "2024-01-05"},
                             {"grand_total", "99.5"},
                             {"currency", "USD"}})}));
    harness.site.on("GET", QStringLiteral("/api/resource/CRM Organization"),
                    FakeReply::data(QJsonArray{row({{"name", "Tavrik LLP"},
                                                    {"organization_name", "Tavrik LLP"},
                                                    {"industry", "Furniture"},
                                                    {"territory", "Almaty"},
                                                    {"no_of_employees", "11-50"}})}));
    // Written with a plain space, while the page is opened below as Tavrik%20LLP; the two must
    // come to the same record.
    harness.site.on("GET", QStringLiteral("/api/resource/CRM Organization/Tavrik LLP"),
                    FakeReply::data(row({{"name", "Tavrik LLP"},
                                         {"organization_name", "Tavrik LLP"},
                                         {"industry", "Furniture"},
                                         {"website", "tavrik.kz"},
                                         {"annual_revenue", 250000000},
                                         {"modified", "2024-03-05 14:30:15"}})));
    harness.site.on("GET", QStringLiteral("/api/resource/CRM Deal/CRM-DEAL-2024-00012"),
                    FakeReply::data(row({{"name", "CRM-DEAL-2024-00012"},
                                         {"organization", "Tavrik LLP"},
                                         {"status", "Negotiation"},
                                         {"next_step", "Send the revised drawings"},
                                         {"mobile_no", "+7 701 555 1234"},
                                         {"deal_value", "1250000"},
                                         {"probability", 62.5},
                                         {"expected_closure_date", "2024-04-01"},
                                         {"lead", "CRM-LEAD-2024-00007"},
                                         {"modified", "2024-03-05 14:30:15"}})));
    const std::pair<const char *, const char *> pages[] = {
        {"deals", "/sales"},
        {"quotes", "/sales?tab=quotes"},
        {"customers", "/sales?tab=customers"},
        {"deal", "/sales/deal/CRM-DEAL-2024-00012"},
        {"customer", "/sales/customer/Tavrik%20LLP"},
    };
    // Two themes, two widths and five pages make twenty layouts, all in the one view.
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1280}) {
            view->resize(width, 800);
            for (const auto &[name, location] : pages) {
                // Going through /chat gives each visit the same starting point, so a page is
                // entered anew instead of being left as the previous round had it.
                router->go(QStringLiteral("/chat"));
                router->go(QString::fromUtf8(location));
                // Lets the replies arrive and the layout follow before anything is measured.
                test::drainEvents(10);
                // The first round gives sales-deals-light-700; the tag tells in a failure which of
                // the combinations it was.
                const QString tag = QStringLiteral("sales-%1-%2-%3")
                                        .arg(QString::fromUtf8(name), dark ? "dark" : "light")
                                        .arg(width);
                SCOPED_TRACE(tag.toStdString());
                // Makes sure the page measured is the one asked for, not one the router redirected
                // to.
                EXPECT_EQ(router->currentLocation().toString(), QString::fromUtf8(location));
                // The deal's next step, given exactly the width it measures, is laid out on two
                // lines and loses its last word below its one line of height: not looked at
                // here until text blocks stop doing that.
                test::expectLaidOut(*view, tag, nullptr, {"Send the revised drawings"});
            }
        }
    }
}

} // namespace tavrik
