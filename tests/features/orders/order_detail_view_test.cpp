/*
 * Drives the order page against a fake HTTP site and checks what it draws, which requests it sends
 * and how it behaves under refresh, clicks and Enter. A fixture registers replies on the site,
 * opens a view over a provider container and waits until the reads have landed before a test looks
 * at widgets or counts requests. The container outlives the view within a test, so closing and
 * reopening the view shows what is kept and what is read again. Replies have to be registered
 * before the action that triggers the read, and counts are meaningful once the site has settled.
 */
#include "core/api/http_client_providers.h"
#include "core/api/retry_policy.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/busy_button.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/controls/status_chip.h"
#include "core/design/controls/text_block.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/empty_view.h"
#include "core/design/states/error_view.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/order_design_actions.h"
#include "features/orders/application/order_installation_actions.h"
#include "features/orders/application/order_invoice_actions.h"
#include "features/orders/application/order_providers.h"
#include "features/orders/application/order_warranty_actions.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/orders/presentation/create_delivery_button.h"
#include "features/orders/presentation/order_detail_screen.h"
#include "features/orders/presentation/order_detail_view.h"
#include "features/orders/presentation/order_lines_card.h"
#include "features/orders/presentation/order_stock_reservation_section.h"
#include "features/orders/presentation/start_production_button.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/data/work_order_repository.h"
#include "features/team/application/team_providers.h"
#include "features/team/data/team_repository.h"
#include "features/warehouse/data/receiving_repository.h"
#include "l10n/display_formats.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/double_click_interval.h"
#include "support/failed_refresh_cases.h"
#include "support/interface_language.h"
#include "support/layout_faults.h"
#include "support/memory_preferences.h"
#include "support/render_pictures.h"
#include "support/requests_settled.h"
#include "support/shown_bars.h"
#include "support/stepped_clock.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QJsonArray>

#include <algorithm>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace tavrik::test::order_detail_view_test {

// The same strings register the fake replies and count the recorded requests, so a change in a
// repository's path reaches both sides at once.
const QString ordersRoute = "/api/method/" + SalesOrderRepository::salesOrdersPath;
const QString deliveriesRoute = "/api/method/" + SalesOrderRepository::deliveriesPath;
const QString workOrdersRoute = "/api/method/" + WorkOrderRepository::workOrdersPath;

// The defaults describe an order of 1000 with nothing paid and nothing delivered; tests pass just
// the numbers they are about. The fixed customer and order date are compared literally further
// down, as the screen's subtitle and as "Date: Mar 1, 2024".
QJsonObject orderRow(const QString &name, double grandTotal = 1000, double advancePaid = 0,
                     double perDelivered = 0)
{
    return {{"name", name},
            {"customer", "Aigerim Seitkali"},
            {"status", "To Deliver and Bill"},
            {"transaction_date", "2024-03-01"},
            {"delivery_date", "2024-03-20"},
            {"grand_total", grandTotal},
            {"advance_paid", advancePaid},
            {"per_delivered", perDelivered}};
}

// The sales order is a parameter because a search reply may carry rows of other orders, and the
// page has to tell them apart. One of four pieces is produced, so the job is neither untouched nor
// finished.
QJsonObject workOrderRow(const QString &name, const QString &salesOrder)
{
    return {{"name", name},      {"status", "In Process"},  {"qty", 4},
            {"produced_qty", 1}, {"item_name", "Wardrobe"}, {"sales_order", salesOrder}};
}

// Collects the strings below a widget, at any depth but without the widget itself. The order is by
// kind, text blocks first and line cards after, so callers ask whether a string is contained and
// do not rely on its position.
QStringList textsIn(const QWidget *widget)
{
    QStringList texts;
    for (const TextBlock *block : widget->findChildren<TextBlock *>())
        texts.append(block->text());
    // A line card hands out its strings through texts() and is therefore asked directly, in
    // addition to the search for text blocks.
    for (const OrderLinesCard *card : widget->findChildren<OrderLinesCard *>())
        texts.append(card->texts());
    return texts;
}

// Like textsIn, but for status labels. One test compares the result as a whole list, so both the
// order of the chips and a surplus chip matter there.
QStringList chipsIn(const QWidget *widget)
{
    QStringList labels;
    for (const StatusChip *chip : widget->findChildren<StatusChip *>())
        labels.append(chip->label());
    // A card without a status has no chip, and the null check keeps it from adding an entry; a
    // delivery with an empty status thus yields an empty list.
    for (const OrderLinesCard *card : widget->findChildren<OrderLinesCard *>())
        if (card->chip())
            labels.append(card->chip()->label);
    return labels;
}

// The order of the members is part of the setup: C++ destroys them in reverse, so the view goes
// first, while the router, the container and the site it uses still exist.
class OrderDetailViewTest : public ThemedTest
{
protected:
    FakeSite site;
    // The clock stands at noon on March 10, 2024, between the order date (March 1) and the
    // delivery date (March 20) of orderRow, so the result does not depend on the day the tests
    // run. Requests go to the fake site through the overridden client. No retry policy is passed
    // here, unlike in FailedOrderRefresh below.
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         clockProvider.overrideWithValue(
             Clock([] { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); })),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    // Starts on the order list, so a changed location after a click comes from the page under
    // test.
    Router router{RouteTable::application(), {}, QStringLiteral("/orders")};
    ReducedMotion still{true};
    // Held by pointer so that a test can close the page and open it again while the container
    // keeps its values.
    std::unique_ptr<OrderDetailView> view;

    // Registers an answer for the reads of a simple order page. Calling it again replaces the
    // earlier answers for later requests, which is how tests change what the next refresh finds. A
    // test that wants one route to fail or stall sets that route after this call, or it would be
    // overwritten.
    void serve(const QJsonArray &orders, const QJsonArray &workOrders = {},
               const QJsonArray &deliveries = {})
    {
        // Orders and work orders both arrive under the key "orders"; the route is what tells them
        // apart.
        site.on("GET", ordersRoute, FakeReply::message(QJsonObject{{"orders", orders}}));
        site.on("GET", workOrdersRoute, FakeReply::message(QJsonObject{{"orders", workOrders}}));
        site.on("GET", deliveriesRoute,
                FakeReply::message(QJsonObject{{"deliveries", deliveries}}));
        // The design and installation sections find nothing yet.
        for (const char *route : {"/api/resource/CRM Task", "/api/resource/File",
                                  "/api/resource/Comment", "/api/resource/Sales Invoice Item"})
            site.on("GET", route, FakeReply::data(QJsonArray{}));
        // An empty object stands for an order without any warranty data, so that section has an
        // answer and does not stay busy.
        site.on("GET", "/api/method/tavrik_manufacturing.api.warranty.status",
                FakeReply::message(QJsonObject{}));
    }

    // The new view is built before the assignment destroys the old one, so calling this twice lets
    // the two overlap for a moment. Tests about leaving the page and coming back call view.reset()
    // first.
    OrderDetailView &open(const QString &name = QStringLiteral("SO-0001"))
    {
        view = std::make_unique<OrderDetailView>(container, router, name);
        view->resize(720, 1200);
        view->show();
        return *view;
    }

    // True once the order and both blocks have their values or failures.
    bool settled()
    {
        // No current view means the order is still being read, and an ErrorView ends the wait
        // because no blocks will follow. Otherwise both blocks must exist with no busy indicator
        // left. A block that failed still counts, since its error view carries the block's name.
        // After a refresh this is true at once, because the old blocks stay drawn, so such tests
        // need a further wait.
        return waitUntil([&] {
            QWidget *current = view->currentView();
            if (!current || qobject_cast<ErrorView *>(current))
                return current != nullptr;
            return current->findChild<QWidget *>("orderJobs") &&
                   current->findChild<QWidget *>("orderDeliveries") &&
                   !current->findChild<AppBusyIndicator *>();
        });
    }
};

// "SO-0001" is also the beginning of "SO-00010", which the reply lists first. Taking the first row
// or a prefix match would show the wrong order; the delivered share tells which row was used, as
// the first row has 0 and the second 37.5.
TEST_F(OrderDetailViewTest, PicksTheExactNameAmongTheFound)
{
    serve({orderRow("SO-00010"), orderRow("SO-0001", 1000, 400, 37.5)});
    open();
    ASSERT_TRUE(settled());
    // The order is looked up through the list's search with a limit of 20, which is why the reply
    // can hold several rows and the view has to pick one.
    const RecordedRequest lookup = site.requestsTo(ordersRoute).first();
    EXPECT_EQ(lookup.queryValue("search"), "SO-0001");
    EXPECT_EQ(lookup.queryValue("limit"), "20");
    QWidget *header = view->currentView()->findChild<QWidget *>("orderHeader");
    ASSERT_NE(header, nullptr);
    // 37.5 is rounded to a whole percent, giving 38.
    EXPECT_TRUE(textsIn(header).contains("38% delivered"));
    EXPECT_TRUE(textsIn(header).contains("Date: Mar 1, 2024"));
}

// Covers no advance, a part payment and an overpayment, then amounts with a fraction. With 400 of
// 1000 paid the header shows 400 paid and 600 left; with 1200 paid nothing is left and the second
// payment chip is missing.
TEST_F(OrderDetailViewTest, PaymentChipsFollowTheAdvance)
{
    // The plain cases take their expected amounts from the same formatter as the interface, while
    // the fractional ones are written out, so that the number of decimals is itself checked.
    const auto formats = lookupDisplayFormats("en");
    // One row of the table: the two amounts served and what the header must show for them, with
    // the chips in their order of status, paid, left.
    struct Case
    {
        double total, advance;
        QStringList chips;
        QString totalShown;
    };
    // Amounts with tiyn show them, so that what was paid and what is left add up to the total.
    const QList<Case> cases{
        {1000, 0, {"To Deliver & Bill"}, "₸1,000"},
        {1000,
         400,
         {"To Deliver & Bill", "Оплачено: " + formats->tenge(400),
          "Остаток: " + formats->tenge(600)},
         "₸1,000"},
        {1000, 1200, {"To Deliver & Bill", "Оплачено: " + formats->tenge(1200)}, "₸1,000"},
        {1250000.75,
         625000,
         {"To Deliver & Bill", "Оплачено: ₸625,000", "Остаток: ₸625,000.75"},
         "₸1,250,000.75"},
        {4875000.5,
         0.5,
         {"To Deliver & Bill", "Оплачено: ₸0.50", "Остаток: ₸4,875,000"},
         "₸4,875,000.50"},
        {1000000,
         999999.7,
         {"To Deliver & Bill", "Оплачено: ₸999,999.70", "Остаток: ₸0.30"},
         "₸1,000,000"},
    };
    // Every case gets its own order name, SO-1 to SO-6. The container keeps what it read by name,
    // so reusing one name would show the previous case's amounts.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        const QString name = QStringLiteral("SO-%1").arg(i + 1);
        serve({orderRow(name, c.total, c.advance)});
        open(name);
        ASSERT_TRUE(settled());
        QWidget *header = view->currentView()->findChild<QWidget *>("orderHeader");
        ASSERT_NE(header, nullptr);
        // Compares the complete list, so a chip for a zero advance or a negative remainder would
        // fail here and not go unnoticed. The advance is printed to tell which case broke.
        EXPECT_EQ(chipsIn(header), c.chips) << c.advance;
        EXPECT_TRUE(textsIn(header).contains(c.totalShown))
            << textsIn(header).join('|').toStdString();
    }
}

// The search does find a row, but its name merely starts with the one asked for, and that has to
// count as not found.
TEST_F(OrderDetailViewTest, MissingOrderFailsAfterOneRequest)
{
    serve({orderRow("SO-00010")});
    open();
    ASSERT_TRUE(settled());
    auto *error = qobject_cast<ErrorView *>(view->currentView());
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(textsIn(error).contains("Not found."));
    EXPECT_FALSE(textsIn(error).contains("Sales Order SO-0001 not found"))
        << "the client's own description is for the log";
    // Waiting first gives a late request the chance to arrive and spoil the count. One request in
    // total means that the work orders, the deliveries and the other sections are not read for an
    // order that was not found.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requests().size(), 1);
}

// The work order belongs to SO-00010, whose name contains SO-0001. If it were taken for this
// order's own, the block would show a job card and the start button would be gone.
TEST_F(OrderDetailViewTest, OtherOrdersWorkOrdersLeaveTheStartButton)
{
    serve({orderRow("SO-0001")}, {workOrderRow("WO-1", "SO-00010")});
    open();
    ASSERT_TRUE(settled());
    QWidget *jobs = view->currentView()->findChild<QWidget *>("orderJobs");
    EXPECT_NE(jobs->findChild<EmptyView *>(), nullptr);
    EXPECT_NE(jobs->findChild<StartProductionButton *>(), nullptr);
    EXPECT_EQ(jobs->findChild<QWidget *>("orderJobCard"), nullptr);
}

// The first delivery item has neither a name nor a unit and still gets its line, "• : 2", without
// a trailing unit; the second shows the complete form with 1.5 of a named unit.
TEST_F(OrderDetailViewTest, ShowsJobCardsAndDeliveryLines)
{
    serve({orderRow("SO-0001")}, {workOrderRow("WO-1", "SO-0001")},
          {QJsonObject{
              {"name", "DN-1"},
              {"status", ""},
              {"items",
               QJsonArray{QJsonObject{{"qty", 2}},
                          QJsonObject{{"item_name", "Door"}, {"qty", 1.5}, {"uom", "Nos"}}}}}});
    open();
    ASSERT_TRUE(settled());
    QWidget *jobs = view->currentView()->findChild<QWidget *>("orderJobs");
    EXPECT_EQ(jobs->findChildren<QWidget *>("orderJobCard").size(), 1);
    EXPECT_TRUE(textsIn(jobs).contains("Wardrobe"));
    // With a work order of its own the order no longer offers to start production, the reverse of
    // the test above.
    EXPECT_EQ(jobs->findChild<StartProductionButton *>(), nullptr);
    QWidget *deliveries = view->currentView()->findChild<QWidget *>("orderDeliveries");
    EXPECT_TRUE(chipsIn(deliveries).isEmpty());
    EXPECT_TRUE(textsIn(deliveries).contains("• : 2"));
    EXPECT_TRUE(textsIn(deliveries).contains("• Door: 1.5 Nos"));

    // A click on the card leads to the work order's own page; the location of the router is
    // checked, as no shell is there to draw that page.
    QTest::mouseClick(jobs->findChild<QWidget *>("orderJobCard"), Qt::LeftButton);
    EXPECT_EQ(router.currentLocation().path, "/production/WO-1");
}

// Counts requests through three stages: the first visit sends three reads, a second visit shows
// the kept values and leaves the count at 3, and F5 brings it to 6.
TEST_F(OrderDetailViewTest, RefreshResendsTheThreeReadsAndASecondVisitNone)
{
    serve({orderRow("SO-0001")});
    // Sums the three routes so that one number can be waited for; the routes are checked one by
    // one after the refresh, since a sum of 6 could also come from an uneven split.
    const auto orderReads = [&] {
        return site.requestsTo(ordersRoute).size() + site.requestsTo(workOrdersRoute).size() +
               site.requestsTo(deliveriesRoute).size();
    };
    open();
    ASSERT_TRUE(settled());
    EXPECT_EQ(orderReads(), 3);
    view.reset();
    open();
    ASSERT_TRUE(settled());
    // Without this wait a read sent late by the second visit would be missed and the unchanged
    // count would prove nothing.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(orderReads(), 3);

    // The refresh reads the sections again too.
    const qsizetype files = site.requestsTo("/api/resource/File").size();
    // For the sections just the increase is checked, against counts taken right before F5, so the
    // test does not depend on how many requests a section needs.
    const qsizetype comments = site.requestsTo("/api/resource/Comment").size();
    const qsizetype warranties =
        site.requestsTo("/api/method/tavrik_manufacturing.api.warranty.status").size();
    const qsizetype invoiceLines = site.requestsTo("/api/resource/Sales Invoice Item").size();
    // The key is handled by the view, so the window is made active and the view given the focus
    // before F5 is sent.
    view->activateWindow();
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return orderReads() == 6; }));
    ASSERT_TRUE(settled());
    // A refresh keeps every block as drawn, so no busy indicator tells when its reads have
    // landed; a section's second read (files, comments) leaves only once its first is answered.
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(ordersRoute).size(), 2);
    EXPECT_EQ(site.requestsTo(workOrdersRoute).size(), 2);
    EXPECT_EQ(site.requestsTo(deliveriesRoute).size(), 2);
    EXPECT_GT(site.requestsTo("/api/resource/File").size(), files);
    EXPECT_GT(site.requestsTo("/api/resource/Comment").size(), comments);
    EXPECT_GT(site.requestsTo("/api/method/tavrik_manufacturing.api.warranty.status").size(),
              warranties);
    EXPECT_GT(site.requestsTo("/api/resource/Sales Invoice Item").size(), invoiceLines);
}

TEST_F(OrderDetailViewTest, TheBodyIsNotDrawnAnewUnderARunningCommand)
{
    // A refresh while "Create delivery" runs would otherwise draw a new button that takes the
    // press again, and send a second delivery under a key of its own.
    const QString shipRoute = "/api/method/" + ReceivingRepository::shipPath;
    serve({orderRow("SO-0001")});
    // The write is left unanswered, which holds the command in its running state until
    // answerStalled is called below.
    site.on("POST", shipRoute, FakeReply::stall());
    open();
    ASSERT_TRUE(settled());
    // Looks the button up afresh at each use. A pointer kept from before the refresh would dangle
    // if the body were rebuilt, and would hide the very replacement this test is about.
    const auto button = [&] { return view->currentView()->findChild<CreateDeliveryButton *>(); };
    ASSERT_NE(button(), nullptr);
    QTest::mouseClick(button(), Qt::LeftButton);
    // F5 may follow only once the write has reached the site; otherwise the refresh could come
    // before the command is running.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));

    view->activateWindow();
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_F5);
    // The second request on each route shows that the refresh really went out, so the button
    // staying busy is not due to F5 having been ignored.
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(ordersRoute).size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return site.requestsTo(deliveriesRoute).size() == 2; }));
    // What the refresh read has landed, and the view has had its turn to show it.
    ASSERT_TRUE(waitUntil([&] {
        return !container.read(orderDetailProvider("SO-0001")).isLoading() &&
               !container.read(orderDeliveriesProvider("SO-0001")).isLoading() &&
               !container.read(orderWorkOrdersProvider("SO-0001")).isLoading();
    }));
    // Providers that finished loading still have to reach the widgets, so pending events are run
    // before the button is looked at.
    drainEvents();
    ASSERT_NE(button(), nullptr);
    EXPECT_TRUE(button()->isBusy());
    // A second press during the running write must add no request; the count stays at 1 here and
    // again after the write was answered.
    QTest::mouseClick(button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(shipRoute).size(), 1);

    site.answerStalled(
        FakeReply::message(QJsonObject{{"status", "created"}, {"delivery_note", "DN-1"}}));
    // The lookup may give null while the block is redrawn, hence the check before isBusy(). The
    // served list of deliveries stays empty, so a button is expected again in the end.
    ASSERT_TRUE(waitUntil([&] { return button() && !button()->isBusy(); }));
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(site.requestsTo(shipRoute).size(), 1);
}

// Compares positions on screen and not the order of child widgets, so a layout that places the
// sections differently is noticed.
TEST_F(OrderDetailViewTest, PlacesTheSectionsAroundProductionAndDeliveries)
{
    serve({orderRow("SO-0001")});
    open();
    ASSERT_TRUE(settled());
    QList<int> tops;
    for (const char *name : {"orderHeader", "orderDesignSection", "orderStockReservation",
                             "orderJobs", "orderDeliveries", "orderInstallationSection",
                             "orderWarrantySection", "orderInvoicingSection"}) {
        // The names stand in the expected order from top to bottom. A missing block stops the test
        // with its name, since its position could not be taken.
        QWidget *block = view->currentView()->findChild<QWidget *>(name);
        ASSERT_NE(block, nullptr) << name;
        // Mapped to the view because blocks may sit in different parents, where their own y values
        // could not be compared.
        tops.append(block->mapTo(view.get(), QPoint(0, 0)).y());
    }
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())) << tops.size();
}

// Builds the section alone, without a page or a site, as just the inner spacing is measured.
TEST_F(OrderDetailViewTest, TheReservationDividerKeepsClearOfTheTextAboveIt)
{
    SalesOrder order;
    order.name = "SO-0001";
    OrderStockReservationSection section(order);
    // The height hint is used so that surplus height does not widen the gap and let the check pass
    // by chance.
    section.resize(600, section.sizeHint().height());
    section.show();
    drainEvents();
    auto *text = section.findChild<QWidget *>("stockReservationText");
    auto *divider = section.findChild<QWidget *>("stockReservationDivider");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(divider, nullptr);
    // Both edges are taken in the section's coordinates: the lower edge of the text and the upper
    // edge of the line, which must be at least 6 pixels apart.
    const int textBottom = text->mapTo(&section, QPoint(0, text->height())).y();
    const int dividerTop = divider->mapTo(&section, QPoint(0, 0)).y();
    EXPECT_GE(dividerTop - textBottom, 6);
}

TEST_F(OrderDetailViewTest, ForbiddenWorkOrdersFailInTheirBlockOnly)
{
    serve({orderRow("SO-0001")});
    // Set after serve(), whose successful answer for the same route it replaces.
    site.on("GET", workOrdersRoute, FakeReply::failure(403, "frappe.exceptions.PermissionError"));
    open();
    ASSERT_TRUE(settled());
    QWidget *jobs = view->currentView()->findChild<QWidget *>("orderJobs");
    // The failed block is itself the ErrorView under the name "orderJobs", which is why the cast
    // is applied to the block and not to a child. The header and the empty deliveries remain
    // beside it.
    ASSERT_NE(qobject_cast<ErrorView *>(jobs), nullptr);
    EXPECT_TRUE(textsIn(jobs).contains("You don't have access to this."));
    EXPECT_NE(view->currentView()->findChild<QWidget *>("orderHeader"), nullptr);
    EXPECT_NE(
        view->currentView()->findChild<QWidget *>("orderDeliveries")->findChild<EmptyView *>(),
        nullptr);
}

// A lookup that got no answer leaves an error page with a way to try again, and the retry has to
// reach the site and build the normal page.
TEST_F(OrderDetailViewTest, DroppedLookupRetriesOnTryAgain)
{
    site.on("GET", ordersRoute, FakeReply::drop());
    open();
    ASSERT_TRUE(settled());
    auto *error = qobject_cast<ErrorView *>(view->currentView());
    ASSERT_NE(error, nullptr);
    QPushButton *retry = nullptr;
    // The button is found by its English label, which works because the fixture sets the device
    // language to "en".
    for (QPushButton *button : error->findChildren<QPushButton *>())
        if (button->text() == "Try again")
            retry = button;
    ASSERT_NE(retry, nullptr);
    const qsizetype before = site.requestsTo(ordersRoute).size();
    // The good replies have to be in place before the click, or the retry would meet the dropped
    // connection again.
    serve({orderRow("SO-0001")});
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return view->currentView()->findChild<QWidget *>("orderHeader"); }));
    EXPECT_GT(site.requestsTo(ordersRoute).size(), before);
}

// The customer's name under the title comes from the order that was read. Taking it away whenever
// a reload starts would make the title area flicker, so it has to survive a reload that is still
// waiting.
TEST_F(OrderDetailViewTest, ScreenKeepsTheCustomerWhileReloading)
{
    serve({orderRow("SO-0001")});
    OrderDetailScreen screen(container, router, "SO-0001");
    screen.resize(900, 900);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return screen.screen()->subtitle().has_value(); }));
    EXPECT_EQ(*screen.screen()->subtitle(), "Aigerim Seitkali");
    // Set after the first read was answered, so the stalled request counted below belongs to the
    // reload.
    site.on("GET", ordersRoute, FakeReply::stall());
    screen.view()->refresh();
    // The reload is under way once its read has reached the site.
    ASSERT_TRUE(waitUntil([&] { return site.stalledCount() == 1; }));
    drainEvents();
    EXPECT_EQ(screen.screen()->subtitle(), std::optional<QString>("Aigerim Seitkali"));
}

// Forty cards are too many to build in one go: the page shows some at first and adds the others in
// later turns of the event loop.
TEST_F(OrderDetailViewTest, ALongBlockComesInTurnsAndOnlyItsOwnBlockIsRebuilt)
{
    QJsonArray workOrders;
    for (int i = 0; i < 40; ++i)
        workOrders.append(workOrderRow(QStringLiteral("WO-%1").arg(i), "SO-0001"));
    serve({orderRow("SO-0001")}, workOrders);
    open();
    ASSERT_TRUE(settled());
    // Answers 0 while the block does not exist, so it can be polled during a rebuild.
    const auto cards = [&] {
        QWidget *jobs = view->currentView()->findChild<QWidget *>("orderJobs");
        return jobs ? jobs->findChildren<QWidget *>("orderJobCard").size() : 0;
    };
    // A second visit builds at once from the values kept: the first cards, not all.
    view.reset();
    // No events are processed between open() and the two counts. That is what makes the partial
    // state visible: more than 0 cards but fewer than 40. A wait placed here would let the
    // remaining cards arrive.
    open();
    EXPECT_GT(cards(), 0);
    EXPECT_LT(cards(), 40);
    ASSERT_TRUE(waitUntil([&] { return cards() == 40; }));
    // The full page is checked for layout faults and pictured in both themes. Light comes last, so
    // the rest of the test runs in it.
    for (const bool dark : {true, false}) {
        ThemeHost::instance().install(dark ? AppTheme::dark() : AppTheme::light());
        drainEvents();
        EXPECT_TRUE(laidOutWell(*view)) << (dark ? "dark" : "light");
        keepPicture(view.get(), QStringLiteral("order-detail-%1").arg(dark ? "dark" : "light"));
    }
    // Kept to compare addresses after the rebuild; the same address means that the header was left
    // alone.
    QWidget *header = view->currentView()->findChild<QWidget *>("orderHeader");

    // New work orders rebuild the production block; the header stays as it is.
    workOrders.removeLast();
    serve({orderRow("SO-0001")}, workOrders);
    // Invalidates one provider and not the whole page. The block goes from 40 to 39 cards, while
    // the order itself has still been requested once over both visits.
    container.invalidate(orderWorkOrdersProvider("SO-0001"));
    ASSERT_TRUE(waitUntil([&] { return cards() == 39; }));
    EXPECT_EQ(view->currentView()->findChild<QWidget *>("orderHeader"), header);
    EXPECT_EQ(site.requestsTo(ordersRoute).size(), 1);
}

// "Create delivery" pressed with Enter on a page with nothing delivered yet; after the write the
// order reads delivered in full (installation may be scheduled below the deliveries) and the
// deliveries read as `after`.
class OrderCreateDeliveryByKeyTest : public OrderDetailViewTest
{
protected:
    const QString shipRoute = "/api/method/" + ReceivingRepository::shipPath;
    // Time between key presses is moved by hand, so whether two presses fall within the
    // double-click interval does not depend on the speed of the machine.
    SteppedClock clock;
    // Fixed at 400 ms, so that the 200 ms steps in the tests fall well inside the interval.
    const DoubleClickInterval interval{400};

    qsizetype ships() const { return site.requestsTo(shipRoute).size(); }

    // Opens the page, presses the button with Enter and waits for the reads that follow. The
    // result is a QPointer because the button may be deleted by the redraw, and then it reads as
    // null. The checks here are EXPECT, since gtest's ASSERT needs a function returning void;
    // callers must test the result themselves.
    QPointer<CreateDeliveryButton> createByEnter(const QJsonArray &after)
    {
        serve({orderRow("SO-0001")});
        site.on("POST", shipRoute,
                FakeReply::message(QJsonObject{{"status", "created"}, {"delivery_note", "DN-1"}}));
        DesktopInput::install(); // as the application does: Enter presses a focused button
        open();
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        EXPECT_TRUE(settled());
        // The first reads must be finished before the replies are changed below, or the page might
        // open with the order already delivered.
        EXPECT_TRUE(waitUntilSettled(site));
        drainEvents();
        QPointer<CreateDeliveryButton> button =
            view->currentView()->findChild<CreateDeliveryButton *>();
        // Without a button there is nothing to press; the null result is left for the calling test
        // to judge.
        if (!button)
            return button;
        // Changes the answers before the key press, so the reads after the write find 100 percent
        // delivered and the given list.
        serve({orderRow("SO-0001", 1000, 0, 100)}, {}, after);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        // The write, the reads it invalidated and the drawing after them have all landed.
        EXPECT_TRUE(waitUntil([&] {
            // Two requests per route are the one from opening and the one after the write. The
            // button is tested for null first, as it may be gone by now, and a vanished button
            // counts as no longer busy.
            return site.requestsTo(deliveriesRoute).size() == 2 &&
                   site.requestsTo(ordersRoute).size() == 2 &&
                   !container.read(orderDeliveriesProvider("SO-0001")).isLoading() &&
                   !container.read(orderDetailProvider("SO-0001")).isLoading() &&
                   !(button && button->isBusy());
        }));
        EXPECT_TRUE(waitUntilSettled(site));
        drainEvents();
        EXPECT_EQ(ships(), 1);
        return button;
    }
};

// The list read after the write is still empty: the button stays, the same control with the
// focus, and Enter there is one press with the first for the double-click interval.
TEST_F(OrderCreateDeliveryByKeyTest, TheFocusStaysOnTheButtonWhileTheListIsEmpty)
{
    // The order already reads delivered in full while the list is still empty, and the button must
    // remain the same object, since a new one would have lost the focus.
    const QPointer<CreateDeliveryButton> button = createByEnter({});
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), button.data());
    // 200 ms is half the interval, so this Enter belongs to the first press and sends nothing.
    clock.advance(std::chrono::milliseconds(200));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    drainEvents();
    ASSERT_TRUE(waitUntilSettled(site));
    EXPECT_EQ(ships(), 1) << "Enter pressed twice is one write";
    // Past the interval Enter is a new press, and the count goes to 2. This shows that the button
    // was still usable and the earlier key was held back for its timing alone.
    clock.passDoubleClickInterval();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return ships() == 2; }));
    // The second write is seen through to its end, so the test does not close the page in the
    // middle of a command.
    ASSERT_TRUE(waitUntil([&] { return button && !button->isBusy(); }));
    ASSERT_TRUE(waitUntilSettled(site));
}

// The list comes back with the new delivery in the button's place: the focus waits there, on no
// control: Enter presses nothing, neither again nor the scheduling now offered below.
TEST_F(OrderCreateDeliveryByKeyTest, TheDeliveryInTheButtonsPlaceKeepsTheFocusThere)
{
    // Here the list does contain the new delivery, so its card replaces the button that had the
    // focus, and Qt would otherwise be free to pass the focus on to some other control.
    const QPointer<CreateDeliveryButton> button = createByEnter(
        {QJsonObject{{"name", "DN-1"}, {"status", "Draft"}, {"items", QJsonArray{}}}});
    QWidget *deliveries = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        deliveries = view->currentView()->findChild<QWidget *>("orderDeliveries");
        return deliveries && deliveries->findChild<QWidget *>("orderDeliveryCard");
    }));
    drainEvents();
    // Whether the old button is deleted or just hidden is left open; either way it can no longer
    // be seen.
    EXPECT_TRUE(!button || !button->isVisible());
    auto *area = qobject_cast<QScrollArea *>(view->currentView());
    ASSERT_NE(area, nullptr);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The focus must be on something that holds the deliveries and lies within the scrolled page:
    // close enough to keep the reader's place, but not a control that Enter would press.
    EXPECT_TRUE(focused->isAncestorOf(deliveries) && area->widget()->isAncestorOf(focused))
        << focused->metaObject()->className();
    // Enter is tried twice, once inside the double-click interval and once after it. The second
    // try matters because the interval no longer holds anything back, so the lack of an effect
    // must come from where the focus is.
    clock.advance(std::chrono::milliseconds(200));
    QTest::keyClick(focused, Qt::Key_Return);
    drainEvents();
    clock.passDoubleClickInterval();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(ships(), 1);
    // An open form would mean that the key reached the scheduling command, which appears once the
    // order is delivered.
    EXPECT_EQ(area->widget()->findChild<QWidget *>("staffDayForm"), nullptr)
        << "Enter pressed the control below";
}

// Describes one command to press and where it stands on screen, so that commands which open a form
// and those which just report can share one test body.
struct PressCase
{
    const char *name;
    // A function and not a pointer, because the page is built anew for each case and the command
    // has to be found in the new body, by object name or by type.
    std::function<QWidget *(QWidget *body)> command;
    // What the press opens, found in the body once it is there; null for a command that only
    // reports in the message bar.
    const char *opened;
    // Where the command stands in the view, as a share of its height from the top: near the
    // bottom, what it opens reaches below the view, which scrolls just far enough to show it.
    double at = 1.0 / 3;
};

// A press with the mouse on a section's command leaves the page where the user scrolled it,
// through the press, the write and the re-read that follow; what the press opens is in view.
TEST_F(OrderDetailViewTest, APressOnACommandKeepsThePageWhereItWas)
{
    const QString startRoute = "/api/method/" + ProductionCommandRepository::startPath;
    const QString shipRoute = "/api/method/" + ReceivingRepository::shipPath;
    // Turns an object name into a finder. The name is captured as a pointer, which holds because
    // the names passed are string literals.
    const auto named = [](const char *name) {
        return [name](QWidget *body) { return body->findChild<QWidget *>(name); };
    };
    const PressCase cases[] = {
        {"assign design", named("designOpenForm"), "staffDayForm"},
        {"schedule installation", named("installOpenForm"), "staffDayForm"},
        {"start production",
         [](QWidget *body) { return body->findChild<StartProductionButton *>(); }, nullptr},
        {"create delivery", [](QWidget *body) { return body->findChild<CreateDeliveryButton *>(); },
         nullptr},
        {"schedule installation at the bottom of the view", named("installOpenForm"),
         "staffDayForm", 0.9},
    };
    for (const PressCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Shipped in part: installation can be scheduled.
        serve({orderRow("SO-0001", 1000, 0, 40)});
        // One enabled designer is served so that the forms have a member of staff to work with.
        site.on("GET", "/api/method/" + TeamRepository::membersPath,
                FakeReply::message(QJsonArray{QJsonObject{{"email", "dana@tavrik.kz"},
                                                          {"full_name", "Dana"},
                                                          {"position", "designer"},
                                                          {"enabled", true}}}));
        site.on("POST", startRoute, FakeReply::message(QJsonObject{{"status", "started"}}));
        // The delivery is refused, so nothing on the order changes; the refusal appears in the
        // message bar, and the page has to stay in place after a failure as well.
        site.on("POST", shipRoute,
                FakeReply::failure(417, "ValidationError", {"Заказ не утверждён"}));
        // The container is shared by the cases, and after production was started it holds WO-1.
        // Without the invalidation the start button would be missing from the next page. The old
        // view is closed first so that it does not take part in the new reads.
        view.reset();
        container.invalidate(orderWorkOrdersProvider("SO-0001"));
        open();
        // Lower than the 1200 pixels used elsewhere, so that the page is longer than the view and
        // can scroll.
        view->resize(720, 520);
        ASSERT_TRUE(settled());
        // The sections have drawn themselves with the staff (a section drawn anew between the
        // press and the release would take the click from under the mouse).
        ASSERT_TRUE(waitUntil([&] {
            const auto staff = container.read(teamMembersProvider);
            return staff.hasValue() && !staff.isLoading();
        }));
        drainEvents();
        // Fetched at each use, as the body may be replaced while the command runs.
        const auto area = [&] { return qobject_cast<QScrollArea *>(view->currentView()); };
        ASSERT_NE(area(), nullptr);
        QWidget *command = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (command = c.command(area()->widget())); }));
        // The command where the case puts it, with room to scroll both ways.
        QScrollBar *bar = area()->verticalScrollBar();
        // Measured in the coordinates of the whole page, the ones the scroll bar counts in.
        const int commandTop = command->mapTo(area()->widget(), QPoint()).y();
        // Puts the top of the command at the wanted share of the height. In a viewport 500 high,
        // 0.9 leaves it 450 below the upper edge.
        bar->setValue(commandTop - int(area()->viewport()->height() * c.at));
        // Read back because the bar clamps what it is given. The two checks after it make sure
        // that the page is at neither end, where a jump in one direction could not show.
        const int scrolled = bar->value();
        ASSERT_GT(scrolled, 0);
        ASSERT_LT(scrolled, bar->maximum());
        // Once a started production was read again, its work order takes the button's place.
        site.on("GET", workOrdersRoute,
                FakeReply::message(
                    QJsonObject{{"orders", QJsonArray{workOrderRow("WO-1", "SO-0001")}}}));

        // The events go to the window and not to the widget, so Qt itself finds what lies under
        // the point and moves the focus as it does for a real mouse.
        QWindow *window = view->windowHandle();
        const QPoint at = command->mapTo(view.get(), command->rect().center());
        // Press and release are sent apart so the scroll position can be checked between them; a
        // page that moved on the press would slide the button away from under the pointer.
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        drainEvents();
        EXPECT_EQ(area()->verticalScrollBar()->value(), scrolled) << "after the press";
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        if (c.opened) {
            QWidget *opened = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                opened = area()->widget()->findChild<QWidget *>(c.opened);
                return opened && opened->isVisible();
            }));
            drainEvents();
            // Taken in viewport coordinates, so being contained in the viewport's rectangle means
            // that the complete form can be seen without scrolling.
            const QRect shown(opened->mapTo(area()->viewport(), QPoint()), opened->size());
            EXPECT_TRUE(area()->viewport()->rect().contains(shown))
                << "opened at " << shown.y() << " of a view " << area()->viewport()->height()
                << " high";
            if (c.at > 0.5) {
                // Scrolled on only as far as the opened form needed.
                EXPECT_GT(area()->verticalScrollBar()->value(), scrolled);
                // The form's lower edge must lie within the last 40 pixels of the viewport. Being
                // further up would mean that the page had scrolled more than needed. The final
                // check for an unchanged position does not apply to this case and is skipped.
                EXPECT_GE(shown.bottom(), area()->viewport()->height() - 40);
                continue;
            }
        } else {
            // These commands open nothing, so their end is recognised by a message on screen
            // together with no busy button left in the body.
            ASSERT_TRUE(waitUntil([&] {
                if (!AppFeedback::current(view.get()) || !area())
                    return false;
                for (const BusyButton *button : area()->widget()->findChildren<BusyButton *>())
                    if (button->isBusy())
                        return false;
                return true;
            }));
            // The re-read after the write has landed too.
            ASSERT_TRUE(waitUntil([&] {
                // The re-read can redraw a block and change the page's height, so the position is
                // judged after it.
                return !container.read(orderWorkOrdersProvider("SO-0001")).isLoading() &&
                       !container.read(orderDetailProvider("SO-0001")).isLoading();
            }));
            drainEvents();
        }
        // For commands away from the bottom the value must be exactly the one from before the
        // press, also after a form was inserted or a block redrawn.
        EXPECT_EQ(area()->verticalScrollBar()->value(), scrolled) << "after the command";
    }
}

// Every read of the order's page, by the path it goes to.
const QString taskRoute = "/api/resource/CRM Task";
const QString warrantyRoute = "/api/method/tavrik_manufacturing.api.warranty.status";
// Used both to make the whole page fail at once and to count its requests. A section that reads a
// further path needs it added here, or the failure test would leave that read answered as before.
const QStringList everyReadOfThePage{ordersRoute,
                                     workOrdersRoute,
                                     deliveriesRoute,
                                     taskRoute,
                                     "/api/resource/File",
                                     "/api/resource/Comment",
                                     warrantyRoute,
                                     "/api/resource/Sales Invoice Item",
                                     "/api/resource/Sales Invoice"};

// An order whose every section has something to show, read in Russian with the application's
// retries, and F5 pressed over it as a user does.
class FailedOrderRefresh : public ThemedTest,
                           public ::testing::WithParamInterface<FailedRefreshCase>
{
protected:
    FakeSite site;
    // Wired like the first fixture but for two things: the interface is Russian, matching the
    // expected messages, and the container gets the retry policy, so a failed read may be sent
    // more than once.
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"ru"}),
         clockProvider.overrideWithValue(
             Clock([] { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); })),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))},
        &retryPolicy};
    Router router{RouteTable::application(), {}, QStringLiteral("/orders")};
    ReducedMotion still{true};
    std::unique_ptr<OrderDetailView> view;

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, around what is added here.
        ThemedTest::SetUp();
        // The message stays on screen until every read has settled, however slow the machine.
        AppFeedback::setDisplayTime(std::chrono::minutes(5));
    }
    void TearDown() override
    {
        // The view is closed and its pending events run while the base fixture's surroundings
        // still exist. The display time is set through a static function and would carry over into
        // later tests, so it is put back to 4 seconds.
        view.reset();
        drainEvents();
        AppFeedback::setDisplayTime(std::chrono::seconds(4));
        ThemedTest::TearDown();
    }

    // Fills all sections with content, since an empty one could not show that a failed refresh
    // kept it. It also serves as the recovery, replacing the failures before the page is opened
    // again.
    void serveEverySection()
    {
        site.on("GET", ordersRoute,
                FakeReply::message(
                    QJsonObject{{"orders", QJsonArray{orderRow("SO-0001", 1000, 400, 50)}}}));
        site.on("GET", workOrdersRoute,
                FakeReply::message(
                    QJsonObject{{"orders", QJsonArray{workOrderRow("WO-1", "SO-0001")}}}));
        site.on("GET", deliveriesRoute,
                FakeReply::message(QJsonObject{
                    {"deliveries",
                     QJsonArray{QJsonObject{{"name", "DN-1"},
                                            {"status", "Completed"},
                                            {"items", QJsonArray{QJsonObject{{"item_name", "Door"},
                                                                             {"qty", 2}}}}}}}}));
        // The design and the installation are both under way.
        site.on("GET", taskRoute,
                FakeReply::data(QJsonArray{QJsonObject{{"name", "TASK-1"},
                                                       {"title", "Монтаж по заказу SO-0001"},
                                                       {"assigned_to", "dana@tavrik.kz"},
                                                       {"due_date", "2024-03-20"},
                                                       {"status", "Open"}}}));
        site.on("GET", "/api/resource/File",
                FakeReply::data(QJsonArray{QJsonObject{{"name", "F-1"},
                                                       {"file_name", "kitchen.pdf"},
                                                       {"file_url", "/private/files/kitchen.pdf"},
                                                       {"file_size", 2048}}}));
        site.on("GET", "/api/resource/Comment", FakeReply::data(QJsonArray{}));
        // 365 days from the shipping on March 5, 2024 end on March 5, 2025, and the fixture's
        // clock stands five days after the shipping, so the dates agree with the active flag.
        site.on(
            "GET", warrantyRoute,
            FakeReply::message(QJsonObject{{"shipped_on", "2024-03-05"},
                                           {"items", QJsonArray{QJsonObject{{"item_code", "DOOR"},
                                                                            {"item_name", "Door"},
                                                                            {"days", 365},
                                                                            {"until", "2025-03-05"},
                                                                            {"active", true}}}}}));
        // The invoice line names SINV-1 as its parent, and the next reply describes that invoice;
        // the two names have to agree.
        site.on("GET", "/api/resource/Sales Invoice Item",
                FakeReply::data(QJsonArray{QJsonObject{{"parent", "SINV-1"}}}));
        site.on("GET", "/api/resource/Sales Invoice",
                FakeReply::data(QJsonArray{QJsonObject{{"name", "SINV-1"},
                                                       {"grand_total", 500},
                                                       {"status", "Paid"},
                                                       {"posting_date", "2024-03-06"},
                                                       {"docstatus", 1}}}));
    }

    void open()
    {
        view = std::make_unique<OrderDetailView>(container, router, QStringLiteral("SO-0001"));
        // A height of 600 leaves the page longer than the view, which the scrolling in the test
        // depends on.
        view->resize(720, 600);
        view->show();
    }

    // Null while nothing is shown or when the current view is an error page, so callers that poll
    // have to check it.
    QScrollArea *body() const { return qobject_cast<QScrollArea *>(view->currentView()); }

    // Each section shows what it read, and nothing is read any more.
    bool everySectionShown()
    {
        // Waits for the widget that holds each section's content and not just for the section
        // itself. It suits a page that has just been opened; after F5 the old content is still
        // there, so everyReadSettled is used for that.
        return waitUntil([&] {
            if (!body())
                return false;
            QWidget *page = body()->widget();
            for (const char *content :
                 {"orderHeader", "orderDesignCard", "orderJobCard", "orderDeliveryCard",
                  "orderInstallationCard", "orderWarrantyCard", "orderInvoiceCard"})
                if (!page->findChild<QWidget *>(content))
                    return false;
            return !page->findChild<AppBusyIndicator *>() && requestsSettled({&site});
        });
    }

    bool everyReadSettled()
    {
        // Asks the seven providers behind the page, as a refresh shows no busy indicator to wait
        // for. A provider that ended in an error is no longer loading and counts as settled, which
        // the failing cases need.
        const QString name = QStringLiteral("SO-0001");
        return waitUntil([&] {
            return !container.read(orderDetailProvider(name)).isLoading() &&
                   !container.read(orderDesignProvider(name)).isLoading() &&
                   !container.read(orderWorkOrdersProvider(name)).isLoading() &&
                   !container.read(orderDeliveriesProvider(name)).isLoading() &&
                   !container.read(orderInstallationProvider(name)).isLoading() &&
                   !container.read(orderWarrantyProvider(name)).isLoading() &&
                   !container.read(orderInvoiceProvider(name)).isLoading();
        });
    }

    // A snapshot to compare later counts with; a route that was not requested yet is entered with
    // 0.
    QHash<QString, qsizetype> readsSoFar() const
    {
        QHash<QString, qsizetype> reads;
        for (const QString &route : everyReadOfThePage)
            reads[route] = site.requestsTo(route).size();
        return reads;
    }

    // The text of the message on screen, or an empty string when there is none, so a missing
    // message fails as a plain comparison.
    QString told() const
    {
        MessageBar *bar = AppFeedback::current(view.get());
        return bar ? bar->message() : QString();
    }
};

// A refresh that fails keeps every section of the page as it was painted, where the reader had
// scrolled it and with the focus where it was, and tells why once; the page opened again once
// the server is back reads everything again.
TEST_P(FailedOrderRefresh, EverySectionKeepsItsContentAndTheReopenedPageReadsAgain)
{
    const FailedRefreshCase &c = GetParam();
    // Set for the length of the test, so the message compared with c.told is in Russian.
    const InterfaceLanguage russian("ru");
    serveEverySection();
    open();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    ASSERT_TRUE(everySectionShown());
    drainEvents(5);
    // Scrolled down to the deliveries, the focus on the job card above them.
    QScrollBar *bar = body()->verticalScrollBar();
    // Kept for its address: after the refresh the body must be this same widget, or the page was
    // built anew.
    QWidget *page = body()->widget();
    QWidget *deliveries = page->findChild<QWidget *>("orderDeliveryCard");
    // Stops 100 pixels above the delivery card. The checks after it make sure that the page is at
    // neither end of its range, so a lost position would show.
    bar->setValue(deliveries->mapTo(page, QPoint()).y() - 100);
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);
    ASSERT_LT(scrolled, bar->maximum());
    QWidget *focused = page->findChild<QWidget *>("orderJobCard");
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focused);
    drainEvents();
    // Taken once the scrolling and the focus are in place, so a focus frame appears in both
    // pictures. The grab covers the whole page, including what is scrolled out of sight.
    const QImage before = page->grab().toImage();

    const QHash<QString, qsizetype> readsBefore = readsSoFar();
    // A case either gives an error reply, used on all of the page's routes, or gives none and
    // means that the server cannot be reached at all.
    if (c.reply) {
        for (const QString &route : everyReadOfThePage)
            site.on("GET", route, *c.reply);
    } else {
        site.stop();
    }
    // Starts counting right before F5, so a bar shown while the page opened would not be included.
    ShownBars bars;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // The reads may be retried before they give up, so both the providers and the site are waited
    // for before anything is compared.
    ASSERT_TRUE(everyReadSettled());
    ASSERT_TRUE(waitUntilSettled(site));
    drainEvents(5);

    // A stopped site records nothing, so counts are compared just for the cases with a reply.
    // Files and comments are left out because they are requested after a section's first read was
    // answered, which does not happen here.
    if (c.reply)
        for (const QString &route :
             {ordersRoute, workOrdersRoute, deliveriesRoute, taskRoute, warrantyRoute})
            EXPECT_GT(site.requestsTo(route).size(), readsBefore[route]) << route.toStdString();
    EXPECT_EQ(told(), c.told);
    // Several reads fail in one refresh, and together they may show a single message.
    EXPECT_EQ(bars.count(), 1) << "one refresh, one message";
    ASSERT_EQ(body(), qobject_cast<QScrollArea *>(view->currentView()));
    // The focus, the scroll bar and the picture are compared through pointers into the old body,
    // so the test has to stop here if that body was replaced.
    ASSERT_EQ(body()->widget(), page) << "the page was drawn anew";
    EXPECT_EQ(page->findChild<ErrorView *>(), nullptr);
    EXPECT_EQ(page->findChild<AppBusyIndicator *>(), nullptr);
    // Compared pixel by pixel, which also catches a changed style or a shifted line that a look at
    // the texts would miss.
    EXPECT_EQ(page->grab().toImage(), before) << "every section paints what it showed";
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_EQ(QApplication::focusWidget(), focused);

    // Left, and opened again once the server is back: everything is read again.
    view.reset();
    drainEvents(5);
    if (!c.reply)
        site.restart();
    serveEverySection();
    // Counted after the page was left and before it is opened, so retries from the failed refresh
    // do not pass for new reads.
    const QHash<QString, qsizetype> readsAfterLeaving = readsSoFar();
    open();
    ASSERT_TRUE(everySectionShown());
    // This time all nine routes must show new requests, as the first reads succeed and the ones
    // that follow them go out too.
    for (const QString &route : everyReadOfThePage)
        EXPECT_GT(site.requestsTo(route).size(), readsAfterLeaving[route]) << route.toStdString();
    EXPECT_EQ(body()->widget()->findChild<ErrorView *>(), nullptr);
}

// The cases and their names come from the shared list of failed refreshes, so a case added there
// also runs against the order page.
INSTANTIATE_TEST_SUITE_P(Table, FailedOrderRefresh, failedRefreshCases(), failedRefreshName);

} // namespace tavrik::test::order_detail_view_test
