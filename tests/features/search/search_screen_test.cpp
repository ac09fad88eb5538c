/*
 * Types into the global search field and checks the query that results, the requests sent to the
 * three sections (orders, work orders, stock) and the view shown for their answers. The fixture
 * answers all three with empty lists, and a test replaces just the replies it cares about before
 * it types. Text becomes the query after a quiet period, or at once on Enter; then the busy view
 * gives way to the results or to the nothing-found view. Tests therefore wait on the name of the
 * view before they look at cards, and where a click opens a record they read the router's
 * location.
 */
#include "features/search/presentation/search_screen.h"

#include "core/api/http_client_providers.h"
#include "core/design/cards/app_card.h"
#include "core/design/controls/app_search_field.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/section_label.h"
#include "core/design/controls/text_block.h"
#include "core/design/states/empty_view.h"
#include "core/design/theme/app_theme.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/state/subscription.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/production/data/work_order_repository.h"
#include "features/search/application/global_search.h"
#include "features/warehouse/data/stock_repository.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::search_screen_test {

using namespace std::chrono_literals;

// Built from the repositories' own constants, so the fake site answers the very paths they ask
// for.
const QString ordersRoute = "/api/method/" + SalesOrderRepository::salesOrdersPath;
const QString workOrdersRoute = "/api/method/" + WorkOrderRepository::workOrdersPath;
const QString stockRoute = "/api/method/" + StockRepository::stockPath;

class SearchScreenTest : public ThemedTest
{
protected:
    ReducedMotion still{true};
    FakeSite site;
    // Starts on the search page, so a location read after a click shows where that click led.
    Router router{RouteTable::application(), {}, QStringLiteral("/search")};
    // Declared before the screen, which is given a reference to it; members are destroyed in
    // reverse order, so the container outlives the screen.
    std::unique_ptr<Container> container;
    std::unique_ptr<SearchScreen> screen;

    void SetUp() override
    {
        ThemedTest::SetUp();
        // The envelope is written out by hand here, while the two replies below have it added by
        // FakeReply::message.
        const QJsonObject none{{"message", QJsonObject{{"orders", QJsonArray{}}, {"total", 0}}}};
        site.on("GET", ordersRoute, FakeReply::json(none));
        site.on("GET", workOrdersRoute, FakeReply::message(QJsonObject{{"orders", QJsonArray{}}}));
        site.on("GET", stockRoute,
                FakeReply::message(QJsonObject{{"items", QJsonArray{}}, {"total", 0}}));
    }

    void TearDown() override
    {
        // The order matters: the screen goes first, the events it left behind are run next, and
        // only then is the base taken down.
        screen.reset();
        drainEvents(5);
        ThemedTest::TearDown();
    }

    // `quiet` is the time without a key after which the text becomes the query. The short default
    // keeps the tests quick; a test that must act inside the period passes a longer one. Call it
    // once in a test, because a second call would destroy the container to which the first screen
    // still refers.
    void show(std::chrono::milliseconds quiet = 40ms, const QString &language = "en")
    {
        container = std::make_unique<Container>(std::vector<Override>{
            sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
            deviceLanguagesProvider.overrideWithValue(QStringList{language}),
            frappeClientProvider.overrideWithValue(clientOf(site))});
        screen = std::make_unique<SearchScreen>(*container, router, quiet);
        screen->resize(760, 900);
        screen->show();
        drainEvents(3);
    }

    QLineEdit *edit() const { return screen->field()->edit(); }
    QString query() const { return container->read(searchQueryProvider); }
    // Empty when there is no results view, so it can be compared at any moment after show().
    QString viewName() const
    {
        return screen->resultsView() ? screen->resultsView()->objectName() : QString();
    }
    // Also true before a search has begun, since the start view is not the busy one. Pair it with
    // a sign that the search has started, such as a request count or the query.
    bool settled() const { return viewName() != "searchBusy"; }
    // Leaves out hidden labels, so a section that is kept but not shown does not count.
    QStringList titles() const
    {
        QStringList texts;
        for (SectionLabel *label : screen->findChildren<SectionLabel *>()) {
            if (label->isVisible())
                texts.append(label->text());
        }
        return texts;
    }
    // Finds cards by object name and keeps the visible ones, in the order of the object tree, on
    // which the tests rely when they take the first or the second card.
    QList<AppCard *> cards(const QString &name) const
    {
        QList<AppCard *> found;
        for (AppCard *card : screen->findChildren<AppCard *>(name)) {
            if (card->isVisible())
                found.append(card);
        }
        return found;
    }
};

TEST_F(SearchScreenTest, OpensOnTheStartViewWithTheFieldFocused)
{
    show();
    EXPECT_EQ(viewName(), "searchStart");
    auto *start = qobject_cast<EmptyView *>(screen->resultsView());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->title()->text(), "Search across everything");
    // Waited for rather than read at once, since focus depends on the window becoming active.
    ASSERT_TRUE(waitUntil([&] { return edit()->hasFocus(); }));
    EXPECT_EQ(edit()->placeholderText(), "Order, customer, material...");
}

TEST_F(SearchScreenTest, TypingSendsThreeReadsOfFiveRowsAfterTheQuietPeriod)
{
    show();
    // Lets reads already under way finish, so that the count taken next is a steady base for the
    // comparison.
    ASSERT_TRUE(waitUntilSettled(site));
    // Typing runs no event loop: a read started by a key would be under way already.
    const int underway = HttpClient::requestsUnderway();
    QTest::keyClicks(edit(), "ab");
    EXPECT_EQ(HttpClient::requestsUnderway(), underway) << "nothing before the quiet period";
    EXPECT_TRUE(site.requests().isEmpty());
    // Both conditions are needed: right after typing the start view is still up, so settled()
    // alone would already be true before a single read was sent.
    ASSERT_TRUE(waitUntil([&] { return site.requests().size() >= 3 && settled(); }));
    drainEvents(3);
    EXPECT_EQ(query(), "ab");
    for (const QString &route : {ordersRoute, workOrdersRoute, stockRoute}) {
        const QList<RecordedRequest> sent = site.requestsTo(route);
        ASSERT_GE(sent.size(), 1) << route.toStdString();
        EXPECT_EQ(sent[0].queryValue("limit"), "5");
        EXPECT_EQ(sent[0].queryValue("offset"), "0");
        EXPECT_EQ(sent[0].queryValue("search"), "ab");
    }
    // All three sections answered with empty lists and none failed, which is what brings this
    // view.
    EXPECT_EQ(viewName(), "searchNothingFound");
    auto *nothing = qobject_cast<EmptyView *>(screen->resultsView());
    EXPECT_EQ(nothing->message()->text(), "No results matching «ab».");
}

TEST_F(SearchScreenTest, BlanksSendNothing)
{
    show();
    QTest::keyClicks(edit(), "   ");
    // The query keeps the three blanks as typed. Waiting for it proves the quiet period has ended,
    // so the empty list of requests below means that blanks were passed over and not that it was
    // too early to look.
    ASSERT_TRUE(waitUntil([&] { return query() == "   "; }));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_TRUE(site.requests().isEmpty());
    EXPECT_EQ(viewName(), "searchStart");
}

TEST_F(SearchScreenTest, EnterInsideTheQuietPeriodSetsTheQueryOnce)
{
    // Long enough for the typing and the Enter to fall inside one quiet period.
    show(400ms);
    int changes = 0;
    const Subscription watching =
        container->listen(searchQueryProvider, [&](const QString &) { ++changes; });
    QTest::keyClicks(edit(), "SO-1");
    QTest::keyClick(edit(), Qt::Key_Return);
    // Read without a wait: Enter sets the query within the key event itself.
    EXPECT_EQ(query(), "SO-1");
    // Longer than the 400 ms of quiet, so a timer still pending after Enter would have fired by
    // the time the changes are counted.
    QTest::qWait(600);
    EXPECT_EQ(changes, 1);
}

TEST_F(SearchScreenTest, SectionsShowTheirTotalsAndFailuresApart)
{
    // Five orders of a total of 37. The first has no customer and the second a total of zero, the
    // two gaps checked on the cards further down.
    QJsonArray orders;
    for (int i = 1; i <= 5; ++i)
        orders.append(QJsonObject{{"name", QString("SO-%1").arg(i)},
                                  {"customer", i == 1 ? "" : "Acme"},
                                  {"status", "To Deliver and Bill"},
                                  {"grand_total", i == 2 ? 0 : 150000}});
    site.on("GET", ordersRoute, FakeReply::message(QJsonObject{{"orders", orders}, {"total", 37}}));
    site.on("GET", workOrdersRoute,
            FakeReply::message(QJsonObject{
                {"orders",
                 QJsonArray{QJsonObject{
                     {"name", "WO-1"}, {"qty", 4}, {"produced_qty", 1}, {"status", "In Process"}}}},
                {"total", 99}}));
    site.on("GET", stockRoute, FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    show();
    QTest::keyClicks(edit(), "a");
    QTest::keyClick(edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return viewName() == "searchResults"; }));
    drainEvents(3);
    EXPECT_EQ(cards("orderResult").size(), 5);
    EXPECT_EQ(cards("workOrderResult").size(), 1);
    const QList<AppCard *> failures = cards("sectionFailure");
    // Stops the test here when the count is wrong, because the next line takes the first element.
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0]->findChild<TextBlock *>("sectionFailureText")->text(),
              "Failed to load Warehouse");
    // The headings are shown in capitals, so the expected texts are raised too. Orders give the
    // server's total, 37, though five are listed; work orders give the number of rows received, 1,
    // although the server claims 99.
    const QStringList shownTitles = titles();
    EXPECT_TRUE(shownTitles.contains(QString("Orders (37)").toUpper()))
        << shownTitles.join('|').toStdString();
    EXPECT_TRUE(shownTitles.contains(QString("Work Orders (1)").toUpper()))
        << shownTitles.join('|').toStdString();

    // With an empty customer the card takes the order's own name as its title.
    AppCard *first = cards("orderResult")[0];
    EXPECT_EQ(first->findChild<TextBlock *>("resultTitle")->text(), "SO-1");
    // A total of zero leaves out the trailing text altogether instead of showing a zero amount.
    EXPECT_EQ(cards("orderResult")[1]->findChild<TextBlock *>("resultTrailing"), nullptr);
    QTest::mouseClick(cards("workOrderResult")[0], Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), "/production/WO-1");
}

// Results for a common word in Russian, long company names among them: they scroll in the whole
// height of the screen under the field, not in a box of their first screenful, and their names
// are shown whole.
TEST_F(SearchScreenTest, ResultsFillTheScreenAndShowLongNamesWhole)
{
    // Odd numbers get the long name, so the long cards (1, 3 and 5) alternate with short ones.
    QJsonArray orders;
    for (int i = 1; i <= 5; ++i)
        orders.append(QJsonObject{
            {"name", QString("SO-2026-0023%1").arg(i)},
            {"customer", i % 2 ? QStringLiteral("ТОО «Береке Мебель Групп» — филиал г. Алматы, "
                                                "производственный цех №3")
                               : QStringLiteral("ИП Сейткалиева")},
            {"status", "To Deliver and Bill"},
            {"grand_total", 1250000}});
    site.on("GET", ordersRoute, FakeReply::message(QJsonObject{{"orders", orders}, {"total", 37}}));
    show(40ms, "ru");
    QTest::keyClicks(edit(), QStringLiteral("mebel"));
    QTest::keyClick(edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return viewName() == "searchResults"; }));
    drainEvents(3);
    QWidget *results = screen->resultsView();
    // The lower edge of the results in the screen's own coordinates. At the 900 pixels of height
    // set by show(), it must lie at 876 or below, which leaves 24 for a margin.
    const int bottom = results->mapTo(screen.get(), QPoint(0, results->height())).y();
    EXPECT_GE(bottom, screen->height() - 24) << "results end at " << bottom;
    EXPECT_TRUE(laidOutWell(*screen));
}

TEST_F(SearchScreenTest, OnlyAFailingSectionIsNotNothingFound)
{
    // Orders and work orders keep their empty default replies, so the refusal is all there is to
    // show.
    site.on("GET", stockRoute, FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    show();
    QTest::keyClicks(edit(), "zz");
    QTest::keyClick(edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return viewName() == "searchResults"; }));
    EXPECT_EQ(cards("sectionFailure").size(), 1);
    // Neither the empty sections nor the refused one puts up a heading; the failure card stands
    // alone.
    EXPECT_TRUE(titles().isEmpty());
}

TEST_F(SearchScreenTest, AStockRowWithoutNameOrUnit)
{
    // The row has neither an item name nor a unit: the code stands in for the title and also fills
    // the subtitle, and the quantity is shown as the bare number.
    site.on(
        "GET", stockRoute,
        FakeReply::message(QJsonObject{
            {"items", QJsonArray{QJsonObject{
                          {"item_code", "MDF-18"}, {"actual_qty", 12.5}, {"warehouse", "Main"}}}},
            {"total", 1}}));
    show();
    QTest::keyClicks(edit(), "mdf");
    QTest::keyClick(edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return viewName() == "searchResults"; }));
    const QList<AppCard *> stock = cards("stockResult");
    ASSERT_EQ(stock.size(), 1);
    EXPECT_EQ(stock[0]->findChild<TextBlock *>("resultTitle")->text(), "MDF-18");
    EXPECT_EQ(stock[0]->findChild<TextBlock *>("resultSubtitle")->text(), "MDF-18");
    EXPECT_EQ(stock[0]->findChild<TextBlock *>("stockQuantity")->text(), "12.5");
    QTest::mouseClick(stock[0], Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().toString(), "/warehouse/MDF-18");
}

TEST_F(SearchScreenTest, ClearCancelsThePendingQueryAndEmptiesIt)
{
    // The quiet period must be long enough for the click on the clear button to come before the
    // added characters become the query.
    show(200ms);
    QTest::keyClicks(edit(), "SO");
    QTest::keyClick(edit(), Qt::Key_Return);
    // Waits for the first search to finish, so what follows concerns only the second, pending
    // text.
    ASSERT_TRUE(waitUntil([&] { return settled() && query() == "SO"; }));
    QTest::keyClicks(edit(), "-9");
    QTest::mouseClick(screen->field()->clearButton(), Qt::LeftButton);
    // Clearing takes effect at once, without a quiet period of its own.
    EXPECT_EQ(query(), "");
    // Outlasts the 200 ms, so a pending "SO-9" would have shown itself as the query by now.
    QTest::qWait(350);
    EXPECT_EQ(query(), "");
    EXPECT_EQ(viewName(), "searchStart");
}

// The parameter is a pair: whether the theme is dark, and the width of the screen in pixels.
class SearchScreenRenderTest : public SearchScreenTest,
                               public testing::WithParamInterface<std::tuple<bool, int>>
{
};

// The results in Kazakh, one section refused, in both themes, narrow and wide: every card within
// the width, and nothing cut, outside its parent, scrolling sideways or faint.
TEST_P(SearchScreenRenderTest, TheResultsFitTheWidth)
{
    const auto [dark, width] = GetParam();
    // Installed before show(), so the widgets are made under the theme being tested.
    ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
    site.on("GET", ordersRoute,
            FakeReply::message(QJsonObject{
                {"orders", QJsonArray{QJsonObject{{"name", "SO-2026-00017"},
                                                  {"customer", "Kazakh Furniture Trading Company"},
                                                  {"status", "To Deliver and Bill"},
                                                  {"grand_total", 1250000}}}},
                {"total", 12}}));
    site.on("GET", workOrdersRoute,
            FakeReply::message(QJsonObject{
                {"orders", QJsonArray{QJsonObject{{"name", "MFG-WO-2026-00003"},
                                                  {"item_name", "Kitchen cabinet, oak, 600 mm"},
                                                  {"qty", 4},
                                                  {"produced_qty", 1.5},
                                                  {"status", "In Process"}}}}}));
    site.on("GET", stockRoute, FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    show(40ms, "kk");
    // Replaces the size set by show(). It comes before the search, so the result cards are laid
    // out at the width under test.
    screen->resize(width, 800);
    QTest::keyClicks(edit(), "kitchen");
    QTest::keyClick(edit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return viewName() == "searchResults"; }));
    drainEvents(5);
    // Taken before the checks, so a case that fails still has its picture. The name tells the
    // cases apart, as in search-dark-700.
    keepPicture(screen.get(), QString("search-%1-%2").arg(dark ? "dark" : "light").arg(width));
    // The point at a card's full width is its right edge, mapped to the screen; it may touch the
    // screen's width but not pass it.
    for (AppCard *card : screen->findChildren<AppCard *>()) {
        if (card->isVisible())
            EXPECT_LE(card->mapTo(screen.get(), QPoint(card->width(), 0)).x(), width);
    }
    EXPECT_TRUE(laidOutWell(*screen));
}

// Two themes by two widths make four cases.
INSTANTIATE_TEST_SUITE_P(ThemesAndWidths, SearchScreenRenderTest,
                         testing::Combine(testing::Bool(), testing::Values(700, 1280)));

} // namespace tavrik::test::search_screen_test
