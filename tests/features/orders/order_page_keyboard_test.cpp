// The order page from the keyboard: where Tab stops, and where the message of a write leaves
// the control that made it.
#include "core/api/http_client_providers.h"
#include "core/design/controls/app_busy_indicator.h"
#include "core/design/controls/desktop_input.h"
#include "core/design/overlays/app_feedback.h"
#include "core/design/overlays/message_bar.h"
#include "core/design/states/empty_view.h"
#include "core/navigation/route_table.h"
#include "core/navigation/router.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/time/clock_provider.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/orders/presentation/create_delivery_button.h"
#include "features/orders/presentation/order_detail_view.h"
#include "features/orders/presentation/start_production_button.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/data/work_order_repository.h"
#include "features/warehouse/data/receiving_repository.h"

#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "features/outbox/outbox_test_support.h"
#include "support/memory_preferences.h"
#include "support/requests_settled.h"
#include "support/wait_for.h"
#include "support/window_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrik::test::order_page_keyboard_test {

const QString ordersRoute = "/api/method/" + SalesOrderRepository::salesOrdersPath;
const QString deliveriesRoute = "/api/method/" + SalesOrderRepository::deliveriesPath;
const QString workOrdersRoute = "/api/method/" + WorkOrderRepository::workOrdersPath;

// Holds a whole order page over a fake site. Members are destroyed in reverse order, so the view
// goes first, then the router and the container it was built with, and the site last.
class OrderPageKeyboard : public ThemedTest
{
protected:
    FakeSite site;
    // Preferences live in memory, the outbox is new for each test and the clock stands at noon on
    // 10 March 2024, so no run depends on the machine or on an earlier test.
    Container container{
        {sharedPreferencesProvider.overrideWithValue(std::make_shared<MemoryPreferences>()),
         deviceLanguagesProvider.overrideWithValue(QStringList{"en"}),
         clockProvider.overrideWithValue(
             Clock([] { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); })),
         mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>()),
         frappeClientProvider.overrideWithValue(clientOf(site))}};
    Router router{RouteTable::application(), {}, QStringLiteral("/orders")};
    ReducedMotion still{true};
    std::unique_ptr<OrderDetailView> view;

    // Every reply is registered before a page is opened. The order is waiting for delivery with
    // nothing delivered, and its work orders and deliveries are empty lists, which puts those
    // blocks in their empty states.
    void SetUp() override
    {
        ThemedTest::SetUp();
        site.on("GET", ordersRoute,
                FakeReply::message(
                    QJsonObject{{"orders", QJsonArray{QJsonObject{{"name", "SO-0001"},
                                                                  {"customer", "Aigerim Seitkali"},
                                                                  {"status", "To Deliver and Bill"},
                                                                  {"grand_total", 1000},
                                                                  {"per_delivered", 0}}}}}));
        site.on("GET", workOrdersRoute, FakeReply::message(QJsonObject{{"orders", QJsonArray{}}}));
        site.on("GET", deliveriesRoute,
                FakeReply::message(QJsonObject{{"deliveries", QJsonArray{}}}));
        // The other lists on these routes are answered with no rows, so their reads end as
        // successes and leave no error view among the Tab stops.
        for (const char *route : {"/api/resource/CRM Task", "/api/resource/File",
                                  "/api/resource/Comment", "/api/resource/Sales Invoice Item"})
            site.on("GET", route, FakeReply::data(QJsonArray{}));
        site.on("GET", "/api/method/tavrik_manufacturing.api.warranty.status",
                FakeReply::message(QJsonObject{}));
    }

    // Shows the page at the given size and returns its scroll area, or null when the current view
    // is not one. The checks inside are EXPECT because a gtest ASSERT cannot be used in a function
    // that returns a value; the caller asserts on the result.
    QScrollArea *openPage(QSize size)
    {
        DesktopInput::install();
        view = std::make_unique<OrderDetailView>(container, router, QStringLiteral("SO-0001"));
        view->resize(size);
        view->show();
        view->activateWindow();
        // Qt gives keyboard focus only within the active window. Without this wait focusWidget()
        // could be null in the tests.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        // The current view is fetched anew on each pass, as it may be replaced while the order
        // loads. Both blocks must be there and no busy indicator may be left anywhere in it.
        EXPECT_TRUE(waitUntil([&] {
            QWidget *current = view->currentView();
            return current && current->findChild<QWidget *>("orderJobs") &&
                   current->findChild<QWidget *>("orderDeliveries") &&
                   !current->findChild<AppBusyIndicator *>();
        }));
        // A reply that came in later could still change the blocks and move the focus or the
        // layout a test is about to measure.
        EXPECT_TRUE(waitUntilSettled(site));
        drainEvents();
        return qobject_cast<QScrollArea *>(view->currentView());
    }
};

// Tab stops only where a key does something: a block with nothing in it yet (no work order, no
// delivery) offers its command, and its empty state, which cannot scroll, is passed over.
TEST_F(OrderPageKeyboard, TabPassesOverTheEmptyStatesOfTheBlocks)
{
    QScrollArea *area = openPage({720, 600});
    ASSERT_NE(area, nullptr);
    QWidget *page = area->widget();
    // Without an empty state on the page the test would pass with nothing to pass over.
    ASSERT_FALSE(page->findChildren<EmptyView *>().isEmpty());
    page->findChild<StartProductionButton *>()->setFocus(Qt::TabFocusReason);
    QStringList stops;
    // Twelve presses walk on from the production button. Each stop that is not a button is kept by
    // its class name, so a failure prints what took the focus.
    for (int i = 0; i < 12; ++i) {
        WindowInput::key(view.get(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (!qobject_cast<QAbstractButton *>(focused))
            stops.append(QString::fromLatin1(focused->metaObject()->className()));
    }
    EXPECT_TRUE(stops.isEmpty()) << stops.join(", ").toStdString();
}

// A command pressed with the keyboard near the bottom of the view: its message comes up at the
// bottom of the window, and the button, which keeps the focus, stands in view above it.
TEST_F(OrderPageKeyboard, TheMessageOfAKeyboardWriteLeavesTheFocusedButtonInView)
{
    const QString shipRoute = "/api/method/" + ReceivingRepository::shipPath;
    // The write succeeds but has nothing to ship, so a message is due although no delivery is
    // made.
    site.on("POST", shipRoute, FakeReply::message(QJsonObject{{"status", "nothing_shippable"}}));
    QScrollArea *area = openPage({720, 560});
    ASSERT_NE(area, nullptr);
    auto *button = area->widget()->findChild<CreateDeliveryButton *>();
    ASSERT_NE(button, nullptr);
    button->setFocus(Qt::TabFocusReason);
    // Its bottom a few pixels above the view's: where the message will come.
    QScrollBar *bar = area->verticalScrollBar();
    const int bottom = button->mapTo(area->widget(), QPoint(0, button->height())).y();
    // The lower edge of the view lies at the scroll value plus the viewport height, here the
    // button's bottom plus 6. With a bottom of 900 and a viewport of 560 the value is 346 and the
    // view ends at 906, six pixels below the button.
    bar->setValue(bottom - area->viewport()->height() + 6);
    // A scroll bar limits the value to its range. Zero would mean that the page had not been
    // scrolled and the button was not near the lower edge.
    ASSERT_GT(bar->value(), 0);
    drainEvents();
    // The page scrolls inside the viewport, so positions are mapped to the window's view before
    // they are compared with each other or with the message.
    const auto inWindow = [this](const QWidget *widget) {
        return QRect(widget->mapTo(view.get(), QPoint()), widget->size());
    };
    // The button has to be fully in view before the press, or the last check would say nothing
    // about the message.
    ASSERT_TRUE(inWindow(area->viewport()).contains(inWindow(button)));

    WindowInput::key(view.get(), Qt::Key_Return);
    MessageBar *message = nullptr;
    // Waits for the message and for the end of the write together, since the button may change
    // when it stops being busy.
    ASSERT_TRUE(waitUntil([&] {
        message = AppFeedback::current(view.get());
        return message && !button->isBusy();
    }));
    drainEvents();
    // One press of Return makes exactly one write.
    ASSERT_EQ(site.requestsTo(shipRoute).size(), 1);
    ASSERT_EQ(QApplication::focusWidget(), button);
    // Measured again after the events are drained, because the page may have moved to make room
    // for the message.
    const QRect shown = inWindow(button);
    EXPECT_FALSE(shown.intersects(message->geometry()))
        << "the message covers the button: " << shown.bottom() << " below "
        << message->geometry().top();
    // Not touching the message is not enough: a button scrolled out of view would pass that check
    // too.
    EXPECT_TRUE(inWindow(area->viewport()).contains(shown));
}

} // namespace tavrik::test::order_page_keyboard_test
