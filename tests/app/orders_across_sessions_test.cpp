/*
 * Checks that nothing of one account's orders survives a sign-out and a sign-in to another server
 * in the same run. start() brings up the first account's session and a RouterView over the
 * application's router and pages. The test then opens both orders, leaves their pages, signs out
 * and signs in to a second fake site that refuses to list orders. From there the request logs of
 * the two sites and the visible pages show whether anything was kept, read again or sent on. The
 * first site's log is cleared just before the sign-out, so it covers only what follows.
 */
#include "app/page_factory.h"
#include "core/design/design_fixture.h"
#include "core/design/reduced_motion.h"
#include "core/design/screen/app_screen.h"
#include "core/design/states/error_view.h"
#include "core/navigation/router_provider.h"
#include "core/navigation/router_view.h"
#include "core/settings/app_localizations_provider.h"
#include "core/settings/shared_preferences_provider.h"
#include "core/time/clock_provider.h"
#include "features/orders/application/orders_controller.h"
#include "features/orders/data/sales_order_repository.h"
#include "features/orders/presentation/order_detail_screen.h"
#include "features/orders/presentation/order_detail_view.h"
#include "features/orders/presentation/orders_screen.h"
#include "features/outbox/application/mutation_outbox_providers.h"
#include "features/production/data/work_order_repository.h"
#include "support/memory_preferences.h"
#include "support/qt_printers.h"
#include "support/requests_settled.h"
#include "support/session_harness.h"

#include <QJsonArray>
#include <QUrl>

#include <algorithm>

namespace tavrik {
namespace {

using test::FakeReply;
using test::FakeSite;
using test::RecordedRequest;
using test::SessionHarness;
using test::waitUntil;

const QString acrossOrdersRoute = "/api/method/" + SalesOrderRepository::salesOrdersPath;
const QString acrossDeliveriesRoute = "/api/method/" + SalesOrderRepository::deliveriesPath;
const QString acrossWorkOrdersRoute = "/api/method/" + WorkOrderRepository::workOrdersPath;

// The first account's two orders and their customers: none of it may reach the next account.
const QStringList firstAccountWords{"SO-0101", "SO-0102", "Anna Customer One", "Anna Customer Two"};

// i is 0 or 1. The customers follow the two names in the list, hence the offset of 2:
// firstAccountOrder(1) is SO-0102 for Anna Customer Two.
QJsonObject firstAccountOrder(int i)
{
    return {{"name", firstAccountWords[i]},
            {"customer", firstAccountWords[i + 2]},
            {"status", "To Deliver and Bill"},
            {"grand_total", 1000}};
}

bool mentionsFirstAccount(const RecordedRequest &request)
{
    // Path, query and body are decoded together, so a customer sent as Anna%20Customer%20One is
    // found as well as plain text, wherever it stands in the request.
    const QString sent =
        QUrl::fromPercentEncoding(request.rawPath + "?" + request.rawQuery + " " + request.body);
    return std::any_of(firstAccountWords.begin(), firstAccountWords.end(),
                       [&](const QString &word) { return sent.contains(word); });
}

// Anna signed in to her company's server with the application's router and pages; later Erlan
// signs in to another server in the same run.
class OrdersAcrossSessions : public test::ThemedTest
{
protected:
    SessionHarness harness;
    FakeSite otherServer;
    ReducedMotion still{true};
    // Declared after the harness, so it is destroyed first, while the container its pages use
    // still exists.
    std::unique_ptr<RouterView> view;

    Router &start()
    {
        harness.routeSignIn(QStringLiteral("sid-anna"), QStringLiteral("anna@tavrik.kz"));
        harness.storeSession(
            SessionCredentials{QStringLiteral("anna@tavrik.kz"), QStringLiteral("sid-anna")});
        FakeSite &site = harness.site;
        site.on(
            "GET", acrossOrdersRoute,
            FakeReply::message(QJsonObject{
                {"orders", QJsonArray{firstAccountOrder(0), firstAccountOrder(1)}}, {"total", 2}}));
        site.on("GET", acrossWorkOrdersRoute,
                FakeReply::message(QJsonObject{{"orders", QJsonArray{}}}));
        site.on("GET", acrossDeliveriesRoute,
                FakeReply::message(QJsonObject{{"deliveries", QJsonArray{}}}));
        // The clock stands at noon on 10 March 2024, so what is derived from it does not change
        // with the day of the run.
        Container &container = harness.start(
            {sharedPreferencesProvider.overrideWithValue(
                 std::shared_ptr<PreferencesStore>(std::make_shared<test::MemoryPreferences>())),
             deviceLanguagesProvider.overrideWithValue(QStringList{QStringLiteral("en")}),
             clockProvider.overrideWithValue(
                 Clock([] { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); })),
             mutationOutboxProvider.overrideWithValue(std::make_shared<MutationOutbox>())});
        Router &router = *container.read(routerProvider);
        // Capturing router by reference refers to the router itself, not to this function's local
        // name, so the builder stays valid after start() returns.
        view = std::make_unique<RouterView>(router, [&container, &router](const MatchedPage &page) {
            return createPage(container, router, page);
        });
        view->resize(1300, 800); // the orders list stands beside its first order
        view->show();
        harness.settledSession();
        test::drainEvents();
        return router;
    }

    // Gives the first visible page of the type, or null. It does not wait, so the test calls it
    // inside waitUntil wherever a page may still be on its way.
    template<typename Page> Page *shown() const
    {
        for (Page *page : view->findChildren<Page *>())
            if (page->isVisible())
                return page;
        return nullptr;
    }
};

TEST_F(OrdersAcrossSessions, NothingOfTheFirstAccountIsReadAgainShownOrSentToTheNext)
{
    Router &router = start();
    Container &container = *harness.container;
    router.go(QStringLiteral("/dashboard")); // a branch whose list is still open at sign-out
    router.push(QStringLiteral("/orders"));
    // Waits for the header in the pane beside the list, not just for the list, so the first order
    // is on screen before the second is pushed.
    ASSERT_TRUE(waitUntil([&] {
        OrdersScreen *list = shown<OrdersScreen>();
        auto *detail = list ? qobject_cast<OrderDetailView *>(list->detail()) : nullptr;
        return detail && detail->currentView()->findChild<QWidget *>("orderHeader");
    }));
    router.push("/orders/" + firstAccountWords[1]);
    ASSERT_TRUE(waitUntil([&] {
        OrderDetailScreen *order = shown<OrderDetailScreen>();
        return order && order->screen()->subtitle() == firstAccountWords[3];
    }));
    router.go(QStringLiteral("/profile"));
    // The order pages go as they would in the running application's event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::drainEvents();
    harness.site.clearRequests();

    test::awaitTask(harness.controller().signOut());
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().path == "/login"; }));
    SessionHarness::routeSignIn(otherServer, QStringLiteral("sid-erlan"),
                                QStringLiteral("erlan@other.kz"));
    // With the read refused, an order in the list could only have come from what the first session
    // left behind.
    otherServer.on("GET", acrossOrdersRoute,
                   FakeReply::failure(403, "PermissionError")); // every read
    test::awaitTask(harness.controller().signIn(otherServer.url(), QStringLiteral("erlan"),
                                                QStringLiteral("pw")));
    ASSERT_TRUE(waitUntil([&] { return router.currentLocation().path == "/chat"; }));

    router.push(QStringLiteral("/orders"));
    // Not loading could also hold before the read begins, so a request must have arrived as well.
    ASSERT_TRUE(waitUntil([&] {
        return !otherServer.requestsTo(acrossOrdersRoute).isEmpty() &&
               !container.read(ordersControllerProvider).isLoading();
    }));
    ASSERT_TRUE(test::waitUntilSettled({&harness.site, &otherServer}));
    OrdersScreen *list = shown<OrdersScreen>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list()->face(), PagedListViewBase::Face::error);
    EXPECT_EQ(list->selected(), std::nullopt);
    // Checked before SO-0101 is opened on purpose below, since a request for it may rightly carry
    // the name.
    for (const RecordedRequest &request : otherServer.requests())
        EXPECT_FALSE(mentionsFirstAccount(request)) << otherServer.log().join(", ").toStdString();

    // The same name opened in the new session (by a link) shows nothing of Anna's order.
    router.push("/orders/" + firstAccountWords[0]);
    ASSERT_TRUE(waitUntil([&] {
        OrderDetailScreen *order = shown<OrderDetailScreen>();
        return order && qobject_cast<ErrorView *>(order->view()->currentView());
    }));
    // The subtitle held the customer's name in the first session, so its absence shows that no
    // kept order filled it.
    EXPECT_EQ(shown<OrderDetailScreen>()->screen()->subtitle(), std::nullopt);

    // Nothing was read again between the sign-out and the next sign-in.
    ASSERT_TRUE(test::waitUntilSettled({&harness.site, &otherServer}));
    // The whole log is compared, so a single read by a list still open at sign-out would fail here
    // as an extra entry.
    EXPECT_EQ(harness.site.log(), QStringList{QStringLiteral("GET /api/method/logout")});
}

} // namespace
} // namespace tavrik
