/*
 * Drives a sales orders screen against a fake HTTP site and checks the requests it sends and the
 * rows, filters, focus, layout and messages it shows. The fixture ties together the fake site, a
 * container whose overrides point the HTTP client at that site, and a router that starts at the
 * orders route. Canned replies are registered first, then the screen is shown, and a test polls
 * until the list reaches the expected face before it acts or asserts. Results are read back from
 * the widgets, the filter state, the router or the site's record of requests. Two tests near the
 * end measure and read the card alone, without a screen.
 */
#include "core/api/http_client_providers.h"
#include "core/design/controls/app_search_field.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/controls/filter_tile.h"
#include "core/design/controls/icon_button.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/lists/crm_list_section.h"
#include "core/design/lists/filter_sheet.h"
#include "core/design/lists/paged_rows_view.h"
#include "core/design/lists/row_button.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/screen/master_detail_frame.h"
#include "core/design/theme/theme_host.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/orders/presentation/order_detail_view.h"
#include "features/orders/presentation/orders_screen.h"
#include "features/orders/presentation/sales_order_card.h"
#include "features/orders/presentation/start_production_button.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/data/work_order_repository.h"
#include "l10n/lookup_app_localizations.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace tavrik::test::orders_screen_test {

using Face = PagedListViewBase::Face;

// The same string registers the canned list reply and selects the recorded requests that queries()
// reads, so stub and count cannot drift apart.
const QString ordersRoute = "/api/method/" + SalesOrderRepository::salesOrdersPath;

// Numbers are padded to four digits and start at zero: orderRow(0) is "SO-0000", so the second row
// on screen is "SO-0001". The status used here is one for which the card offers a start button,
// which the start tests rely on.
QJsonObject orderRow(int i)
{
    return {{"name", QStringLiteral("SO-%1").arg(i, 4, 10, QLatin1Char('0'))},
            {"customer", QStringLiteral("Customer %1").arg(i)},
            {"status", "To Deliver and Bill"},
            {"grand_total", 1000}};
}

// Member order matters: the container's initializer uses the site, so the site comes first.
// Members are destroyed in reverse, so the screen goes before the router, the container and the
// site.
class OrdersScreenTest : public ThemedTest
{
protected:
    FakeSite site;
    // Preferences and outbox are fresh objects for each test, and language and time are fixed, so
    // English texts can be compared literally. The container outlives any one screen, which is
    // what lets a second screen find the rows and running starts of the first.
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         clockProvider.overrideWithValue(
             Clock([] { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); })),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    Router router{RouteTable::application(), {}, QStringLiteral("/orders")};
    ReducedMotion still{true};
    // Null until show() is called. waitForFace() and emptyTexts() dereference it without a check,
    // so they must come after a screen has been made.
    std::unique_ptr<OrdersScreen> screen;

    // Stalls a start, replaces the detail it was pressed in, then sends `answer` and expects
    // exactly `told` in the message bar. A failed ASSERT inside leaves only this helper and not
    // the calling test, so callers have nothing after the call that depends on it.
    void answerAStartWhoseDetailWasReplaced(const FakeReply &answer, const QString &told);

    // Serves `total` orders, as many as asked for from the offset asked for.
    void serve(int total)
    {
        // `total` is captured by value because the handler runs after serve() has returned.
        site.on("GET", ordersRoute, [total](const RecordedRequest &request) {
            const int offset = request.queryValue("offset").value_or("0").toInt();
            const int limit = request.queryValue("limit").value_or("20").toInt();
            QJsonArray rows;
            // With a total of 25, offset 0 and limit 20 give rows 0 to 19, and offset 20 gives
            // rows 20 to 24, since min(25, 40) is 25. An offset at or past the total gives an
            // empty array, while the total is still reported.
            for (int i = offset; i < std::min(total, offset + limit); ++i)
                rows.append(orderRow(i));
            return FakeReply::message(QJsonObject{{"orders", rows}, {"total", total}});
        });
    }

    // Can be called again in one test: the new screen is built on the same container and router
    // before the assignment destroys the old one. The default size gives the narrow layout,
    // without a detail beside the list.
    OrdersScreen &show(QSize size = {700, 800})
    {
        screen = std::make_unique<OrdersScreen>(container, router);
        screen->resize(size);
        screen->show();
        return *screen;
    }

    // Returns false when the face is not reached in time, so callers assert on the result before
    // they touch the rows.
    bool waitForFace(Face face)
    {
        return waitUntil([&] { return screen->list()->face() == face; });
    }

    // Raw query strings, compared literally by the tests, so the order of the parameters counts as
    // well as their values.
    QStringList queries() const
    {
        QStringList all;
        for (const RecordedRequest &request : site.requestsTo(ordersRoute))
            all << request.rawQuery;
        return all;
    }

    // Gives an empty list while there is no empty view, so it can be polled before that view
    // appears. The texts include the title and the message below it.
    QStringList emptyTexts() const
    {
        QStringList texts;
        if (QWidget *empty = screen->findChild<QWidget *>("ordersEmpty"))
            for (const TextBlock *block : empty->findChildren<TextBlock *>())
                texts << block->text();
        return texts;
    }
};

// Seven orders fall short of the page size of 20, so reaching the end of the list must not ask for
// a second page.
TEST_F(OrdersScreenTest, PagesOfTwentyAndNoMoreAfterAShortPage)
{
    serve(7);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // Lets the layout settle first, so that the bar's maximum belongs to the loaded rows.
    drainEvents();
    QScrollBar &bar = *screen->list()->rowsView()->verticalScrollBar();
    bar.setValue(bar.maximum());
    // A request that should not happen cannot be waited for. The event loop is run for a while
    // instead, so that an unwanted one would be recorded before the comparison.
    drainEvents(10);
    EXPECT_EQ(queries(), QStringList{"limit=20&offset=0"});
}

TEST_F(OrdersScreenTest, AFullPageAsksForTheNextNearTheEnd)
{
    serve(25);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    QScrollBar &bar = *screen->list()->rowsView()->verticalScrollBar();
    bar.setValue(bar.maximum());
    // The first page of 20 and the remaining 5 make 25, so the second page was appended and did
    // not replace the first. Its offset of 20 is the number of rows already loaded.
    ASSERT_TRUE(waitUntil([&] { return screen->list()->items().size() == 25; }));
    EXPECT_EQ(queries(), (QStringList{"limit=20&offset=0", "limit=20&offset=20"}));
}

TEST_F(OrdersScreenTest, AStatusFromTheSheetAsksFromTheFirstPage)
{
    serve(25);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    screen->section()->filterButton()->click();
    FilterSheet *sheet = nullptr;
    // The sheet is looked up on every poll and accepted only when visible, because one that merely
    // exists cannot be clicked as a user would.
    ASSERT_TRUE(waitUntil([&] {
        for (FilterSheet *open : screen->window()->findChildren<FilterSheet *>())
            if (open->isVisible())
                sheet = open;
        return sheet != nullptr;
    }));
    ASSERT_EQ(sheet->tiles().size(), 9); // "All" and the eight states
    sheet->tiles()[3]->click();          // "To Bill"
    // One request came from opening the screen, and the second must come from the tile.
    ASSERT_TRUE(waitUntil([&] { return queries().size() == 2; }));
    const RecordedRequest last = site.requestsTo(ordersRoute).last();
    EXPECT_EQ(last.queryValue("status"), "To Bill");
    // Paging starts over with a new status: an offset kept from the old list would skip the first
    // matches of the new one.
    EXPECT_EQ(last.queryValue("offset"), "0");
}

// Two spaces are a search to the filter and to the wording of the empty view, but not to the
// server, which must see no search parameter at all.
TEST_F(OrdersScreenTest, ABlankSearchIsNotSentButWordsTheEmptyView)
{
    serve(0);
    show();
    ASSERT_TRUE(waitForFace(Face::empty));
    EXPECT_EQ(emptyTexts(),
              (QStringList{"No sales orders yet", "New customer orders will appear here."}));
    // A status is set beside the search so that clearing has two things to undo. It goes straight
    // to the filter's notifier, since the sheet has a test of its own.
    container.notifier(ordersFilterProvider).setStatus(SalesOrderStatus::toBill);
    QTest::keyClicks(screen->section()->searchField()->edit(), "  ");
    // The filter keeps the spaces as typed, without trimming. Trimming therefore has to happen
    // where the request is made, not where the text is stored.
    ASSERT_TRUE(
        waitUntil([&] { return container.read(ordersFilterProvider).search == "  "; }, 3000));
    ASSERT_TRUE(waitUntil([&] { return emptyTexts().contains("No matches for \"  \""); }));
    EXPECT_FALSE(site.requestsTo(ordersRoute).last().queryValue("search").has_value());
    QPushButton *clear = nullptr;
    // Found by its English label, which works because the container fixes the language, and only
    // if visible, so that a hidden button is not clicked.
    for (QPushButton *button : screen->findChildren<QPushButton *>())
        if (button->text() == "Clear filter" && button->isVisible())
            clear = button;
    ASSERT_NE(clear, nullptr);
    clear->click();
    // Comparing with a default filter covers the status and the search in one step.
    EXPECT_EQ(container.read(ordersFilterProvider), OrdersFilter{});
}

// The keys of a desktop: F5 reads the list again from its search field; Enter on the focused
// "Clear filter" clears it, and the focus stays on the list, not elsewhere in the window.
TEST_F(OrdersScreenTest, TheKeyboardRefreshesFromTheSearchAndClearsTheFilterInPlace)
{
    // Any search parameter, whatever its value, gives no rows, and its absence gives three. The
    // test can thus move to the empty view by typing and back to the rows by clearing.
    site.on("GET", ordersRoute, [](const RecordedRequest &request) {
        QJsonArray rows;
        if (!request.queryValue("search"))
            for (int i = 0; i < 3; ++i)
                rows.append(orderRow(i));
        return FakeReply::message(QJsonObject{{"orders", rows}, {"total", rows.size()}});
    });
    DesktopInput::install(); // as the application does
    show();
    QApplication::setActiveWindow(screen.get());
    // Keyboard focus is given only within the active window. Without this wait, focusWidget()
    // could be null at the end for reasons that have nothing to do with the screen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    ASSERT_TRUE(waitForFace(Face::rows));
    QLineEdit *search = screen->section()->searchField()->edit();
    search->setFocus(Qt::TabFocusReason);
    QTest::keyClick(search, Qt::Key_F5);
    // Opening made the first request, so a second one shows that F5 took effect although the
    // search field held the focus.
    ASSERT_TRUE(waitUntil([&] { return queries().size() == 2; }));

    QTest::keyClicks(search, "zz");
    ASSERT_TRUE(waitUntil([&] { return emptyTexts().contains("No matches for \"zz\""); }));
    QPushButton *clear = nullptr;
    for (QPushButton *button : screen->findChildren<QPushButton *>())
        if (button->text() == "Clear filter" && button->isVisible())
            clear = button;
    ASSERT_NE(clear, nullptr);
    // Focus is put on the button itself because Return must act on the focused control. The empty
    // view gives way to the rows afterwards, so the focus has to move to a place that is still
    // shown.
    clear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clear, Qt::Key_Return);
    ASSERT_TRUE(waitForFace(Face::rows));
    EXPECT_EQ(container.read(ordersFilterProvider), OrdersFilter{});
    EXPECT_EQ(search->text(), "") << "the field shows the search in force";
    QWidget *focused = QApplication::focusWidget();
    // The null check comes first, as no widget at all may have the focus, and the failure text
    // tells that case apart from focus on the wrong widget.
    EXPECT_TRUE(focused && screen->list()->isAncestorOf(focused))
        << (focused ? focused->metaObject()->className() : "no focus");
}

// Loaded rows live in the container and not in the widget, so destroying the screen keeps them and
// a new one shows them at once.
TEST_F(OrdersScreenTest, ReopeningShowsTheRowsLoadedWithoutARequest)
{
    serve(7);
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    screen.reset();
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    // Gives a late reload time to show up before the count is taken.
    drainEvents(5);
    EXPECT_EQ(queries().size(), 1);
}

// The wide layout needs both dimensions: 1024 by 599 is still narrow, and one more pixel of height
// makes it wide.
TEST_F(OrdersScreenTest, WideFromTenTwentyFourBySixHundred)
{
    serve(7);
    show({1024, 599});
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    EXPECT_FALSE(screen->isWide());
    screen->list()->rowsView()->setFocus();
    QTest::keyClick(screen->list()->rowsView(), Qt::Key_Return);
    // In the narrow layout opening an order changes the route, as there is no detail beside the
    // list to show it in.
    EXPECT_EQ(router.currentLocation().path, "/orders/SO-0000");

    screen->resize(1024, 600);
    // The resize alone must bring up the selection and its detail, with no further click or key.
    ASSERT_TRUE(waitUntil([&] { return screen->isWide(); }));
    EXPECT_EQ(screen->selected(), std::optional<QString>("SO-0000"));
    auto *view = qobject_cast<OrderDetailView *>(screen->detail());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "SO-0000");
}

TEST_F(OrdersScreenTest, ARowsStartButtonStartsThatOrderAndReloadsTheList)
{
    const QString startRoute = "/api/method/" + ProductionCommandRepository::startPath;
    serve(7);
    // The reply is held back until answerStalled(), which keeps the start running long enough to
    // look at the busy state.
    site.on("POST", startRoute, FakeReply::stall());
    show();
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    PagedRowsView &rows = *screen->list()->rowsView();
    // The buttons are parts computed by the card, not widgets, so there is nothing to find by
    // type. The position and the enabled state are worked out again on each call, so a call after
    // the click shows the new state. A row without exactly one part gives a default RowPart.
    const auto buttonOf = [&](int row) {
        const QRect box = rows.boxOf(rows.visualRect(rows.model()->index(row, 0)));
        const QList<RowPart> parts = screen->card()->parts(screen->list()->items().at(row), box);
        return parts.size() == 1 ? parts[0] : RowPart{};
    };
    // The rectangle derives from visualRect(), which is in viewport coordinates, so the click goes
    // to the viewport and not to the view.
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, buttonOf(1).rect.center());
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    EXPECT_TRUE(screen->isStarting("SO-0001"));
    EXPECT_FALSE(screen->isStarting("SO-0002")) << "busy is kept per order";
    EXPECT_FALSE(buttonOf(1).enabled);
    EXPECT_TRUE(buttonOf(2).enabled);
    EXPECT_EQ(router.currentLocation().path, "/orders") << "the click opens nothing";

    const RecordedRequest start = site.requestsTo(startRoute).first();
    EXPECT_EQ(start.json().value("sales_order"), "SO-0001");
    // The key is made for each press, so only its presence can be checked.
    EXPECT_FALSE(start.json().value("idempotency_key").toString().isEmpty());
    site.answerStalled(FakeReply::message(QJsonObject{{"status", "started"}}));
    // The answer to the start triggers a reload from the first page, which makes the second list
    // request after the one from opening.
    ASSERT_TRUE(waitUntil([&] { return queries().size() == 2; }));
    EXPECT_EQ(queries().last(), "limit=20&offset=0");
    ASSERT_TRUE(waitUntil([&] { return !screen->isStarting("SO-0001"); }));
    // Checked last, so that a repeated start sent during the reload would be counted too.
    EXPECT_EQ(site.requestsTo(startRoute).size(), 1);
}

// "Start production" pressed in the detail of one order, then another order clicked at once: the
// detail the press came from is gone when the server refuses the start, and the refusal is told
// in the window's message bar all the same, in the server's words.
// A start pressed on one order, then another order selected while the start is on its way: the
// detail pressed in is gone when the answer comes, and a start the server did not carry out
// (refused, or answered as not started) is still told in the window.
void OrdersScreenTest::answerAStartWhoseDetailWasReplaced(const FakeReply &answer,
                                                          const QString &told)
{
    const QString startRoute = "/api/method/" + ProductionCommandRepository::startPath;
    serve(7);
    // The detail beside the list asks for work orders and deliveries as well. Empty lists answer
    // both, so the start is the only stalled request and stalledCount() can be compared with 1.
    site.on("GET", "/api/method/" + WorkOrderRepository::workOrdersPath,
            FakeReply::message(QJsonObject{{"orders", QJsonArray{}}}));
    site.on("GET", "/api/method/" + SalesOrderRepository::deliveriesPath,
            FakeReply::message(QJsonObject{{"deliveries", QJsonArray{}}}));
    site.on("POST", startRoute, FakeReply::stall());
    show({1280, 800});
    ASSERT_TRUE(waitForFace(Face::rows));
    // The wide layout selects the first order by itself, so no click is needed to get its detail.
    ASSERT_TRUE(waitUntil([&] { return screen->selected() == std::optional<QString>("SO-0000"); }));
    // A QPointer turns null when the button is destroyed, which is how the test later proves that
    // the detail is gone.
    QPointer<StartProductionButton> start;
    ASSERT_TRUE(waitUntil([&] {
        // The detail may not exist yet, or may exist before its button does, so both are looked up
        // again on each poll.
        start = screen->detail() ? screen->detail()->findChild<StartProductionButton *>() : nullptr;
        return start && start->isVisible();
    }));
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));

    PagedRowsView &rows = *screen->list()->rowsView();
    const QRect second = rows.boxOf(rows.visualRect(rows.model()->index(1, 0)));
    // A point 12 pixels in from the card's top left corner lies away from the start button, so the
    // click selects the second order and does not start it.
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, second.topLeft() + QPoint(12, 12));
    ASSERT_EQ(screen->selected(), std::optional<QString>("SO-0001"));
    drainEvents();
    // Widgets released with deleteLater() are destroyed only when their deferred delete event is
    // handled. Sending those events here makes sure the old detail is gone before the answer
    // arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(start) << "the detail pressed in is gone";

    site.answerStalled(answer);
    EXPECT_TRUE(waitUntil([&] {
        MessageBar *bar = AppFeedback::current(screen.get());
        return bar && bar->isVisible() && bar->message() == told;
    })) << told.toStdString();
    // The start must not be sent again, either for the newly selected order or as a retry.
    EXPECT_EQ(site.requestsTo(startRoute).size(), 1);
}

// The start fails with an HTTP error. The bar must show the server's own message alone, without
// the exception type or the status code.
TEST_F(OrdersScreenTest, ARefusalOfAStartWhoseDetailWasReplacedIsToldInTheMessageBar)
{
    answerAStartWhoseDetailWasReplaced(
        FakeReply::failure(417, "frappe.exceptions.ValidationError", {"No BOM for SO-0000"}),
        "No BOM for SO-0000");
}

// Here the HTTP request succeeds, but the status in the body is "held" and not "started". Judging
// by the HTTP result alone would take this for a start and lose the message.
TEST_F(OrdersScreenTest, AStartNotCarriedOutWhoseDetailWasReplacedIsToldInTheMessageBar)
{
    answerAStartWhoseDetailWasReplaced(
        FakeReply::message(
            QJsonObject{{"status", "held"}, {"message", "Stock was taken meanwhile"}}),
        "Stock was taken meanwhile");
}

// The list in both themes, narrow and wide, with one start running and the next row's button
// reached by Tab: the buttons stand inside their cards, the list stands beside the detail only
// on the wide window, and nothing is cut, outside its parent, scrolling sideways or faint.
TEST_F(OrdersScreenTest, TheListFitsBothWidthsInBothThemes)
{
    const QString startRoute = "/api/method/" + ProductionCommandRepository::startPath;
    serve(7);
    // One start stays unanswered through all four passes, so the busy button is drawn in both
    // themes and at both widths.
    site.on("POST", startRoute, FakeReply::stall());
    for (const bool dark : {false, true}) {
        for (const QSize size : {QSize(700, 800), QSize(1280, 800)}) {
            // The theme is installed before the screen is built, so the widgets are created under
            // it.
            ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
            show(size);
            ASSERT_TRUE(waitForFace(Face::rows));
            drainEvents();
            PagedRowsView &rows = *screen->list()->rowsView();
            const QRect box = rows.boxOf(rows.visualRect(rows.model()->index(0, 0)));
            const RowPart button = screen->card()->parts(screen->list()->items().at(0), box)[0];
            EXPECT_TRUE(box.contains(button.rect));
            // The running start is kept in the container and survives the change of screen, so the
            // button is clicked in the first pass and found busy in the later ones.
            if (!screen->isStarting("SO-0000"))
                QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, button.rect.center());
            rows.setFocus();
            // Row 1 is made current because its button is still enabled. Tab then moves from the
            // row to its first part, index 0.
            rows.setCurrentIndex(rows.model()->index(1, 0));
            QTest::keyClick(&rows, Qt::Key_Tab);
            EXPECT_EQ(rows.focusedPart(1), 0);
            const QString tag = QStringLiteral("orders-%1-%2")
                                    .arg(dark ? "dark" : "light")
                                    .arg(size.width() > 1024 ? "wide" : "narrow");
            SCOPED_TRACE(tag.toStdString());
            test::expectLaidOut(*screen, tag);
            EXPECT_TRUE(besideOnlyWhenWide(*screen->frame(), *screen->list(),
                                           size.width() >= MasterDetailFrame::wideWidth));
        }
    }
    // The held request is answered while the screen still exists, so the test does not end with a
    // start on its way.
    site.answerStalled(FakeReply::message(QJsonObject{{"status", "started"}}));
    drainEvents(5);
}

// A long list in Russian whose first customer only just fits one line of its card: the card is
// as tall as what it draws, so the start button stands under the dates rather than over them,
// and no painted part leaves its card or covers another.
TEST_F(OrdersScreenTest, ACustomerThatOnlyJustFitsItsLineIsDrawnAsMeasured)
{
    // A container of its own, since the fixture's is bound to English and to March 2024. It talks
    // to the same fake site.
    Container russian{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"ru"}),
         clockProvider.overrideWithValue(
             Clock([] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0)); })),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    const QString customer =
        QStringLiteral("ТОО «Береке Мебель Групп» — Алматинский филиал, мебельная фабрика");
    // The handler shares this string with the test, so the first customer can be changed between
    // two loads without registering the route again.
    const auto served = std::make_shared<QString>(customer);
    site.on("GET", ordersRoute, [served](const RecordedRequest &request) {
        const int offset = request.queryValue("offset").value_or("0").toInt();
        const int limit = request.queryValue("limit").value_or("20").toInt();
        QJsonArray rows;
        // The numbers start at 234 and have five digits, so the first order is "SO-2026-00234".
        // With 150 orders there are more pages than the window can show, and the list needs its
        // scroll bar.
        for (int i = offset; i < std::min(150, offset + limit); ++i)
            rows.append(QJsonObject{
                {"name", QStringLiteral("SO-2026-%1").arg(i + 234, 5, 10, QLatin1Char('0'))},
                {"customer", i == 0 ? *served : QStringLiteral("ИП Сейткалиева А. Б.")},
                {"status", "To Deliver and Bill"},
                {"grand_total", 1250000},
                {"per_delivered", 40},
                {"transaction_date", "2026-02-12"},
                {"delivery_date", "2026-03-01"}});
        return FakeReply::message(QJsonObject{{"orders", rows}, {"total", 150}});
    });
    screen = std::make_unique<OrdersScreen>(russian, router);
    screen->resize(1280, 800);
    screen->show();
    ASSERT_TRUE(waitForFace(Face::rows));
    drainEvents();
    PagedRowsView &rows = *screen->list()->rowsView();
    ASSERT_TRUE(rows.verticalScrollBar()->isVisible());

    // The title is the longest start of the name, made up with dots, that fits its line beside
    // the state chip in the wide window's list with two pixels to spare: a few pixels less and
    // it wraps.
    const auto l10n = russian.read(appLocalizationsProvider);
    // The chip is measured from the Russian label, so the room left for the title follows the font
    // and the translation.
    const int chip =
        StatusChip::sizeFor(salesOrderStatusLabel(SalesOrderStatus::toDeliverAndBill, *l10n), true)
            .width();
    const QFontMetricsF metrics(ThemeHost::current().font(TextRole::titleMedium));
    // Taken from the list's width are its margins, 16 pixels of card padding on both sides, the
    // chip, a gap of 8 and the 2 spare pixels. A list 380 wide would keep 338 before the margins
    // and the chip come off.
    const int room = rows.width() - 2 * PagedRowsView::sideMargin - 2 * 16 - chip - 8 - 2;
    QString title = customer;
    // Characters come off the end until the name fits, and trimming keeps it from ending in a
    // space. Dots then fill what is left until one more would not fit, so the title ends less than
    // one dot short of the room.
    while (metrics.horizontalAdvance(title) > room)
        title = title.chopped(1).trimmed();
    while (metrics.horizontalAdvance(title + QLatin1Char('.')) <= room)
        title += QLatin1Char('.');
    *served = title;
    QTest::keyClick(&rows, Qt::Key_F5);
    // The old rows can still be showing just after F5, so the face alone would pass too early. The
    // new title in the first row proves that the reload arrived, and the check for an empty list
    // guards at(0).
    ASSERT_TRUE(waitUntil([&] {
        return screen->list()->face() == Face::rows && !screen->list()->items().isEmpty() &&
               screen->list()->items().at(0).customer == title;
    }));
    drainEvents(5);
    EXPECT_TRUE(laidOutWell(*screen));
}

TEST_F(OrdersScreenTest, TheStartButtonFitsTheCardInEveryLanguage)
{
    SalesOrder order;
    order.name = "SO-1";
    // This status gives the card a start button, which the lookup of part 0 below depends on.
    order.status = SalesOrderStatus::toDeliverAndBill;
    // The wide layout's list is the narrowest: 380 px less the list's margins.
    const QRect box(0, 0, MasterDetailFrame::listWidth - 2 * PagedRowsView::sideMargin, 200);
    for (const char *language : {"en", "kk", "ru"}) {
        SalesOrderCard card;
        // The texts are looked up for each language directly, so neither a container nor a screen
        // is needed.
        card.setContext(lookupAppLocalizations(language), QDateTime::currentDateTime());
        const RowPart button = card.parts(order, box)[0];
        // The button must stay inside the card's padding of 16 pixels and not merely inside the
        // card.
        EXPECT_TRUE(box.marginsRemoved({16, 16, 16, 16}).contains(button.rect)) << language;
        EXPECT_GE(button.rect.width(), RowButton::sizeFor(button.accessibleName).width())
            << language << ": the label is not cut";
    }
}

TEST_F(OrdersScreenTest, CardContent)
{
    SalesOrderCard card;
    // Lateness is judged against the time given here, so the context is set before the card is
    // asked anything.
    card.setContext(container.read(appLocalizationsProvider),
                    QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    struct Case
    {
        QString customer;
        double perDelivered;
        SalesOrderStatus status;
        QString title;
        std::optional<QString> share;
        bool late;
    };
    // Without a customer the order's name is the title, and a share of 0 is left out instead of
    // shown as "0%". 99.6 rounds to "100% delivered" while the order still counts as late, so
    // lateness does not follow from the rounded share. A completed order is not late, although its
    // date has passed.
    const QList<Case> cases{
        {"", 0, SalesOrderStatus::toDeliver, "SO-1", std::nullopt, true},
        {"Aigerim", 99.6, SalesOrderStatus::toDeliver, "Aigerim", "100% delivered", true},
        {"Aigerim", 100, SalesOrderStatus::completed, "Aigerim", "100% delivered", false},
    };
    for (const Case &c : cases) {
        SalesOrder order;
        order.name = "SO-1";
        order.customer = c.customer;
        order.perDelivered = c.perDelivered;
        order.status = c.status;
        // Nine days before the context's date, so every case is past its delivery date and the
        // status decides whether it is late.
        order.deliveryDate = LooseDate{QDateTime(QDate(2024, 3, 1), QTime(0, 0)), true};
        EXPECT_EQ(card.title(order), c.title);
        EXPECT_EQ(card.deliveredShare(order), c.share);
        EXPECT_EQ(card.deliveryLate(order), c.late);
        // Only the delivery date is set, so the list has one entry.
        EXPECT_EQ(card.dates(order), QStringList{"Delivery: Mar 1"});
        EXPECT_GT(card.height(order, 380), 0);
    }
}

} // namespace tavrik::test::orders_screen_test
