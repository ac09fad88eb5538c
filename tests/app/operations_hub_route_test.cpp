/*
 * Runs the application's own router and page factory against a fake site to check the operations
 * hub, which holds the production and warehouse lists on two tabs. The fixture routes the site's
 * replies, stores a signed-in session and only then starts the container, whose router feeds a
 * RouterView that builds pages through createPage. Each test goes to /dashboard/production, takes
 * the visible hub and waits until both lists show rows. After that the tests count requests, check
 * the layout, or scroll the stock list over a paging server.
 */
#include "app/page_factory.h"
#include "core/design/design_fixture.h"
#include "core/design/lists/paged_list_view.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/reduced_motion.h"
#include "core/design/screen/app_screen.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "features/operations/presentation/operations_screen.h"
#include "features/production/data/work_order_repository.h"
#include "features/production/presentation/production_screen.h"
#include "features/production/production_replies.h"
#include "features/warehouse/data/stock_repository.h"
#include "features/warehouse/presentation/warehouse_screen.h"
#include "features/warehouse/stock_replies.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/painted_pixels.h"
#include "support/qt_printers.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace tavrik {
namespace {

using test::FakeReply;
using test::waitUntil;
using Face = PagedListViewBase::Face;

const QString workOrdersRoute = "/api/method/" + WorkOrderRepository::workOrdersPath;
const QString operationsRoute = "/api/method/" + WorkOrderRepository::operationsPath;
const QString stockRoute = "/api/method/" + StockRepository::stockPath;

class OperationsHubRoute : public test::ThemedTest
{
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        harness.routeSignIn(QStringLiteral("sid-1"), QStringLiteral("aigerim@tavrik.kz"));
        harness.storeSession(
            SessionCredentials{QStringLiteral("aigerim@tavrik.kz"), QStringLiteral("sid-1")});
        harness.site.on(
            "GET", workOrdersRoute,
            FakeReply::message(QJsonObject{
                {"orders", QJsonArray{test::workOrderRow("MFG-WO-2024-00001"),
                                      test::workOrderRow("MFG-WO-2024-00002", "Not Started")}}}));
        harness.site.on(
            "GET", operationsRoute,
            FakeReply::message(QJsonObject{
                {"operations", QJsonArray{test::operationRow("OP-1", "Раскрой"),
                                          test::operationRow("OP-2", "Кромка", "Completed")}}}));
        // Three rows for two items: ЛДСП-16 lies in two warehouses and ФАС-02 in one. A search
        // matches the exact item code, so ЛДСП-16 gets two rows and an unknown code an empty
        // reply; without the parameter all three are sent.
        harness.site.on("GET", stockRoute, [](const test::RecordedRequest &request) {
            QJsonObject other = test::stockRow("ФАС-02", "Цех", 0, -2, 4);
            other["item_name"] = "Фасад МДФ крашеный, белый глянец";
            const QJsonArray rows{test::stockRow("ЛДСП-16", "Склад А", 12, 10, 2),
                                  test::stockRow("ЛДСП-16", "Цех", 3, 3), other};
            if (const std::optional<QString> code = request.queryValue("search")) {
                QJsonArray matching;
                for (const QJsonValue &row : rows)
                    if (row.toObject().value("item_code").toString() == *code)
                        matching.append(row);
                return FakeReply::json(test::stockReply(matching));
            }
            return FakeReply::json(test::stockReply(rows));
        });
        // The device language is fixed to English because a test compares the tab labels in
        // English, and preferences live in memory, so none carry over to the next test.
        Container &container = harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("en")})});
        router = container.read(routerProvider).get();
        view = std::make_unique<RouterView>(*router, [&container, this](const MatchedPage &page) {
            return createPage(container, *router, page);
        });
        view->resize(900, 700);
        view->show();
        harness.settledSession();
    }

    // Waits for a visible hub, since the view can hold hidden screens of the same type as well.
    // Returns null when none appears in time, so callers check the result before using it.
    OperationsScreen *hub()
    {
        OperationsScreen *shown = nullptr;
        waitUntil([&] {
            for (OperationsScreen *screen : view->findChildren<OperationsScreen *>())
                if (screen->isVisible())
                    shown = screen;
            return shown != nullptr;
        });
        return shown;
    }

    // Both lists on screen with their rows.
    bool loaded(OperationsScreen *screen)
    {
        // Both faces are checked although one tab is hidden: the warehouse list loads without
        // being opened, and a test that counts requests must not start while its first read is
        // still running.
        return waitUntil([&] {
            return screen->production()->list()->face() == Face::rows &&
                   screen->warehouse()->list()->face() == Face::rows;
        });
    }

    test::ReducedMotion still{true};
    test::SessionHarness harness;
    Router *router = nullptr;
    // Declared after the harness, so it is destroyed first, while the container its page builder
    // refers to still exists.
    std::unique_ptr<RouterView> view;
};

} // namespace

TEST_F(OperationsHubRoute, OpensOnProductionAndSwitchingTabsAsksForNothing)
{
    router->go(QStringLiteral("/dashboard/production"));
    OperationsScreen *screen = hub();
    ASSERT_NE(screen, nullptr);
    QTabBar *tabs = screen->screen()->tabBar();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Production");
    EXPECT_EQ(tabs->tabText(1), "Warehouse");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(screen->production()->isVisible());
    EXPECT_FALSE(screen->warehouse()->isVisible());
    ASSERT_TRUE(loaded(screen));
    test::drainEvents(10);

    const auto asked = [&] {
        return harness.site.requestsTo(workOrdersRoute).size() +
               harness.site.requestsTo(stockRoute).size();
    };
    // Taken after both lists have loaded and events have run, so the first reads are already in
    // the count and a read caused by switching would raise it.
    const qsizetype before = asked();
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(screen->warehouse()->isVisible());
    test::drainEvents(10);
    tabs->setCurrentIndex(0);
    ASSERT_TRUE(test::waitUntilSettled(harness.site));
    EXPECT_EQ(asked(), before) << "each tab keeps its pages";
    // The three stock rows make two items, as both rows of ЛДСП-16 come under one.
    EXPECT_EQ(screen->warehouse()->list()->items().size(), 2);
}

// The hub's two tabs in both themes, narrow and wide: no text cut, nothing reaching outside its
// parent, no sideways scrolling, no faint text.
TEST_F(OperationsHubRoute, BothTabsFitBothWidthsInBothThemes)
{
    for (const bool dark : {false, true}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        for (const int width : {700, 1280}) {
            view->resize(width, 800);
            // After the first pass the hub is already the current location, so the router is sent
            // to /chat first and the hub is entered anew with the new theme or width.
            router->go(QStringLiteral("/chat"));
            router->go(QStringLiteral("/dashboard/production"));
            OperationsScreen *screen = hub();
            ASSERT_NE(screen, nullptr);
            ASSERT_TRUE(loaded(screen));
            for (const int tab : {0, 1}) {
                screen->screen()->tabBar()->setCurrentIndex(tab);
                test::drainEvents(10);
                // Names one of eight combinations, for example operations-warehouse-dark-1280, so
                // a failure tells its theme, width and tab.
                const QString tag =
                    QStringLiteral("operations-%1-%2-%3")
                        .arg(tab == 0 ? "production" : "warehouse", dark ? "dark" : "light")
                        .arg(width);
                SCOPED_TRACE(tag.toStdString());
                EXPECT_TRUE((tab == 0 ? static_cast<QWidget *>(screen->production())
                                      : static_cast<QWidget *>(screen->warehouse()))
                                ->isVisible());
                test::expectLaidOut(*view, tag);
            }
        }
    }
}

// Operations, then its Warehouse tab, on a server that counts its pages in rows, so that an item's
// warehouses may fall into two pages: scrolled to its end by the wheel, the stock list holds and
// paints every item the server holds, each once.
TEST_F(OperationsHubRoute, TheStockListScrollsToEveryItemOfAServerPagingByRow)
{
    constexpr int count = 47;
    const test::StockStandIn server{test::StockStandIn::Paging::byRow, false, count};
    // Takes the place of the fixture's stock reply before the hub is opened. The handler holds its
    // own copy of the server, since the site outlives this test body.
    harness.site.on("GET", stockRoute, [server](const test::RecordedRequest &request) {
        return server.answer(request);
    });
    router->go(QStringLiteral("/dashboard/production"));
    OperationsScreen *screen = hub();
    ASSERT_NE(screen, nullptr);
    QTabBar *tabs = screen->screen()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    ASSERT_TRUE(screen->warehouse()->isVisible());
    ASSERT_TRUE(loaded(screen));

    PagedRowsView &rows = *screen->warehouse()->list()->rowsView();
    const QScrollBar &bar = *rows.verticalScrollBar();
    // At the end when a notch there asks the server for nothing more.
    for (int notch = 0; notch < 200; ++notch) {
        // A read started by the previous turn must end first: its rows can move the maximum, and a
        // late request would be counted against the wrong turn.
        ASSERT_TRUE(test::waitUntilSettled(harness.site));
        test::drainEvents();
        const qsizetype asked = harness.site.requestsTo(stockRoute).size();
        // Read before the wheel turns. Being at the maximum is not enough, because the turn may
        // ask for another page: with 3 requests before and 4 after, the loop goes on; with 3 and 3
        // it stops.
        const bool atTheEnd = bar.value() == bar.maximum();
        test::wheelNotches(*rows.viewport(), -3);
        ASSERT_TRUE(test::waitUntilSettled(harness.site));
        if (atTheEnd && harness.site.requestsTo(stockRoute).size() == asked)
            break;
    }

    QStringList held;
    for (const StockItemRow &row : screen->warehouse()->list()->items())
        held << row.item.code;
    QStringList every;
    for (int i = 0; i < count; ++i)
        every << test::StockStandIn::codeOf(i);
    // Comparing the ordered lists catches a missing item, an item held twice because its rows fell
    // into two pages, and a wrong order.
    EXPECT_EQ(held, every);
    // The comparison above does not stop the test, so the smaller count keeps the index inside the
    // rows held when some are missing.
    for (int i = 0; i < std::min<int>(count, held.size()); ++i)
        EXPECT_TRUE(test::paintedRowTexts(rows, i).contains(test::StockStandIn::nameOf(i))) << i;
}

} // namespace tavrik
